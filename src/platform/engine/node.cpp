/*
 * Records changes to the scene tree cheaply and settles them later: edits clear layout marks up to
 * the root, and destruction sets flags that sweep follows down. refreshTree runs the watchers and
 * sorts siblings, so it must come before drawing, which walks children forwards, and touch, which
 * walks them backwards. Both place a node through toParent, and so agree on where it lies.
 */
#include "platform/engine/node.h"

#include <algorithm>

#include "platform/engine/painter.h"

namespace ew {

Node::~Node() = default;

void Node::adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    child->enter(stage_);
    children_.push_back(std::move(child));
    invalidateLayout();
}

void Node::enter(Stage* stage) {
    stage_ = stage;
    for (const auto& child : children_) child->enter(stage);
}

void Node::destroy() {
    if (destroyed_) return;
    // Has to precede the flag: setVisible ignores a destroyed node, which would then stay visible
    // and keep its room.
    setVisible(false);
    destroyed_ = true;
    expire();
    // Marks the path to the root, since sweep turns back at a node without this mark.
    for (Node* above = parent_; above; above = above->parent_) above->holdsDestroyed_ = true;
}

void Node::destroyChildren() {
    for (const auto& child : children_) child->destroy();
}

void Node::sweep() {
    if (!std::exchange(holdsDestroyed_, false)) return;
    std::erase_if(children_, [](const auto& child) { return child->destroyed_; });
    for (const auto& child : children_) child->sweep();
}

void Node::setVisible(bool visible) {
    if (visible == visible_ || destroyed_) return;
    visible_ = visible;
    invalidateLayout();
}

bool Node::shown() const {
    return visible_ && (!parent_ || parent_->shown());
}

void Node::setOrder(int order) {
    if (std::exchange(order_, order) != order) invalidateLayout();
}

void Node::raise() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    // Raising B in A B C D gives A C D B. The next stable sort moves it back only behind siblings
    // of a higher order.
    std::rotate(place, place + 1, siblings.end());
    parent_->invalidateLayout();
}

// Invalidates when called, not when written to, so a reference kept past the next layout changes
// nothing on screen.
Layout& Node::editLayout() {
    invalidateLayout();
    return layout_;
}

void Node::invalidateLayout() {
    for (Node* node = this; node; node = node->parent_) {
        node->arranged_ = false;
        node->measuredFor_.reset();
    }
}

Transform Node::toParent() const {
    const Vec2 place = frame_.origin() + position - (parent_ ? parent_->scroll_ : Vec2{});
    if (scale == Vec2{1, 1} && rotation == 0) return Transform::move(place);
    // Turns and scales about the centre: at scale 2, the corner of a 100 by 40 box lands at -50,
    // -20 from its place.
    const Vec2 half = size() / 2;
    return Transform::move(place + half) * Transform::rotate(rotation) * Transform::scale(scale) *
           Transform::move(-half);
}

Transform Node::toCanvas() const {
    return parent_ ? parent_->toCanvas() * toParent() : toParent();
}

void Node::refreshTree() {
    refresh();
    // By index: a watcher may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node& child = *children_[i];
        if (child.destroyed_) continue;
        // Hidden children are watched too, or `shownIf` could never bring one back.
        for (const auto& watcher : child.watchers_) watcher();
        if (child.visible_) child.refreshTree();
    }
    const auto below = [this](const auto& a, const auto& b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : sortsByDepth && a->position.y < b->position.y;
    };
    if (!std::ranges::is_sorted(children_, below)) std::ranges::stable_sort(children_, below);
}

void Node::draw(Painter& painter, const Pen& pen) {
    if (background) painter.box(pen, box(), *background);
}

void Node::drawTree(Painter& painter, const Pen& parentPen) {
    if (!visible_ || eclipsed || opacity <= 0) return;
    Pen pen{parentPen.transform * toParent(), parentPen.opacity * opacity};
    // With a width of 100 and a dip of 0.9, the picture is 90 wide and starts 5 further in.
    if (dip_ != 1) pen.transform = pen.transform * Transform{{dip_, 0}, {0, dip_}, size() * ((1 - dip_) / 2)};

    // A badge or a glow may stick out of a list's row by this much and still be drawn.
    constexpr float kOverhang = 24;
    if (parent_ && parent_->scrolls_ && !painter.reaches(pen.transform.bounds(box().grown(kOverhang)))) return;

    draw(painter, pen);
    if (clips) painter.pushClip(pen.transform.bounds(box()));
    for (const auto& child : children_) child->drawTree(painter, pen);
    if (clips) painter.popClip();
    // Runs after the clip is popped, so it may draw outside the box.
    drawOver(painter, pen);
}

Node* Node::hit(Vec2 pointInParent) {
    const Transform transform = toParent();
    // A scale of zero has no inverse, and nothing to touch.
    if (!visible_ || transform.determinant() == 0) return nullptr;
    const Vec2 point = transform.inverse()(pointInParent);
    const bool inside = box().contains(point);
    if (clips && !inside) return nullptr;
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        if (Node* found = (*child)->hit(point)) return found;
    }
    return solid && inside ? this : nullptr;
}

void Node::collectTree(std::vector<ShownText>& texts, bool contained) {
    if (!visible_ || opacity <= 0) return;
    if (layout_.anchor) {
        contained = true;
    } else if (parent_ && !parent_->scrolls_ && !parent_->box().empty()) {
        // The padding holds no text, and may stick out: a list keeps its thumb there.
        const Rect content = layout_.padding.inside(frame_);
        const Rect kept = content.intersection(parent_->box().grown(2));
        // In a parent 100 wide, content from 60 to 101 fits, while content from 60 to 110 keeps 42
        // of its 50 and does not.
        contained = contained && kept.w >= content.w - 0.5f && kept.h >= content.h - 0.5f;
    }
    const std::size_t first = texts.size();
    collectTexts(texts);
    for (std::size_t i = first; i < texts.size(); ++i) texts[i].fits = texts[i].fits && contained;
    for (const auto& child : children_) child->collectTree(texts, contained);
}

}  // namespace ew

/*
 * Owns the scene tree and turns pointer and key input into calls on the controls in it. Input at a
 * point first brings the layout up to date wherever the tree is searched, then climbs from the
 * node hit to the nearest control or list. A press lives from pointer down to up, unless
 * scrolling, a cancel or the control going out of use ends it sooner. The pressed control, the
 * touched list and the focused field are held by handles and tested before use. The queries at the
 * end use the same hit test as a real press, so they agree with what a finger can do.
 */
#include "platform/engine/stage.h"

#include "platform/engine/controls.h"
#include "platform/engine/fonts.h"
#include "platform/engine/painter.h"
#include "platform/engine/routine.h"

namespace ew {
namespace {

/// A finger that has moved this far is scrolling, not tapping.
constexpr float kDragStart = 14;

// The search starts at the node itself; null in gives null out.
template <class T>
T* enclosing(Node* node) {
    for (; node; node = node->parent()) {
        if (T* found = dynamic_cast<T*>(node)) return found;
    }
    return nullptr;
}

bool usable(const Control& control) {
    return control.enabled && control.shown();
}

/// A handler that throws is logged, and the game goes on.
template <class Handler>
void dispatch(Handler handler) {
    try {
        handler();
    } catch (...) {
        logCurrentException();
    }
}

// A parent comes before the controls inside it, and a hidden node hides everything below it.
void collectControls(const Node& node, std::vector<Control*>& controls) {
    for (const auto& child : node.children()) {
        if (!child->visible()) continue;
        if (auto* control = dynamic_cast<Control*>(child.get())) controls.push_back(control);
        collectControls(*child, controls);
    }
}

}  // namespace

Stage::Stage(Scheduler& time) : time_(time), root_(std::make_unique<Node>()) {
    root_->enter(this);
}

// Defined here because the header only declares Fonts, and deleting it needs the full type.
Stage::~Stage() = default;

Fonts& Stage::fonts() {
    if (!fonts_) fonts_ = std::make_unique<Fonts>();
    return *fonts_;
}

void Stage::endFrame() {
    // Done before the sweep, so that the control is told of the release while it still exists. It
    // does not count as a tap.
    if (pressed_ && !usable(*pressed_)) endPress(false);
    root_->sweep();
}

void Stage::present() {
    // Watchers run first, as they may change what is then laid out.
    root_->refreshTree();
    root_->arrange({0, 0, kCanvas.x, kCanvas.y});
}

void Stage::draw(Painter& painter) {
    present();
    root_->drawTree(painter, {});
}

Rect Stage::canvasRect(const Node& node) {
    // Only the layout is renewed here; watchers do not run.
    root_->arrange({0, 0, kCanvas.x, kCanvas.y});
    return node.toCanvas().bounds(node.box());
}

void Stage::pointerDown(Vec2 point) {
    pointerCancel();
    present();
    Node* hit = root_->hit(point);
    Control* control = enclosing<Control>(hit);
    pointer_ = point;
    if (ScrollList* list = enclosing<ScrollList>(hit)) {
        list_ = *list;
        list->dragBy(0);
    }
    // A press on anything but a field takes the focus away.
    focus(dynamic_cast<InputField*>(control));
    if (!control || !control->enabled) return;
    // A control that needs the movement itself keeps it: without a list, the press cannot turn
    // into scrolling.
    if (control->keepsDrag()) list_ = {};
    pressed_ = *control;
    dispatch([&] { control->press(control->toCanvas().inverse()(point)); });
}

void Stage::pointerMove(Vec2 point) {
    // Until scrolling starts, the pointer stays where it went down, so the list then catches up.
    // Down at 100, a move to 110 does nothing, 116 scrolls by 16, and 120 by 4 more. The control
    // is released untapped first and gets no more drags.
    if (list_ && !scrolling_ && std::abs(point.y - pointer_.y) > kDragStart) {
        scrolling_ = true;
        endPress(false);
    }
    if (list_ && scrolling_) list_->dragBy(point.y - std::exchange(pointer_, point).y);
    if (Control* control = pressed_.get()) dispatch([&] { control->drag(control->toCanvas().inverse()(point)); });
}

void Stage::pointerUp(Vec2 point) {
    if (list_ && scrolling_) list_->letGo();
    if (pressed_) {
        present();
        // Tested again because bringing the tree up to date can take the control away. It is a tap
        // only if the finger comes up on the control it went down on, not on another one inside
        // it.
        endPress(pressed_ && usable(*pressed_) && enclosing<Control>(root_->hit(point)) == pressed_.get());
    }
    pointerCancel();
}

void Stage::pointerCancel() {
    endPress(false);
    list_ = {};
    scrolling_ = false;
}

void Stage::endPress(bool tapped) {
    // The press is forgotten before the handler runs, so a handler that calls back into the stage
    // cannot release it twice.
    if (Control* control = std::exchange(pressed_, {}).get()) dispatch([&] { control->release(tapped); });
}

void Stage::wheel(Vec2 point, float distance) {
    present();
    if (ScrollList* list = enclosing<ScrollList>(root_->hit(point))) list->dragBy(distance);
}

InputField* Stage::focused() const {
    // A field that is hidden or disabled gets no typing but keeps its place, and has it again once
    // it is usable.
    return focused_ && usable(*focused_) ? focused_.get() : nullptr;
}

void Stage::focus(InputField* field) {
    if (field == focused_.get()) return;
    if (focused_) focused_->setText(focused_->text());
    focused_ = field ? Handle<InputField>(*field) : Handle<InputField>();
}

void Stage::typeText(std::string_view text) {
    if (InputField* field = focused()) field->insert(text);
}

void Stage::composeText(std::string_view syllable) {
    if (InputField* field = focused()) field->compose(syllable);
}

void Stage::pressKey(Key key) {
    InputField* field = focused();
    if (!field) return;
    switch (key) {
        case Key::Backspace: return field->eraseLast();
        // Enter can run a handler, so what it throws is logged.
        case Key::Enter: return dispatch([&] { field->enter(); });
        case Key::Escape: return focus(nullptr);
    }
}

std::vector<Control*> Stage::shownControls() {
    present();
    std::vector<Control*> controls;
    collectControls(*root_, controls);
    return controls;
}

// The layout must be up to date. Nested lists are scrolled from the inside out, and they stay
// scrolled.
std::optional<Vec2> Stage::pointOn(Control& control) {
    for (auto* list = enclosing<ScrollList>(&control); list; list = enclosing<ScrollList>(list->parent())) {
        list->reveal(control);
    }
    // A control that holds others, such as a row with a button, is pressed beside them.
    for (const Vec2 place : {Vec2{0.5f, 0.5f}, Vec2{0.1f, 0.5f}, Vec2{0.9f, 0.5f}, Vec2{0.5f, 0.02f}}) {
        const Vec2 point = control.toCanvas()(control.size() * place);
        Control* hit = root_->box().contains(point) ? enclosing<Control>(root_->hit(point)) : nullptr;
        if (hit == &control) return point;
        while (hit && hit != &control) hit = enclosing<Control>(hit->parent());
        // If the climb from the hit never meets this control, something else covers it or the
        // point is off the canvas, and the search ends. If it does, a control inside was hit, and
        // the next place is tried.
        if (!hit) break;
    }
    return std::nullopt;
}

std::optional<Vec2> Stage::reach(Control& control) {
    present();
    return pointOn(control);
}

std::vector<Stage::Reachable> Stage::reachableControls() {
    std::vector<Reachable> reachable;
    for (Control* control : shownControls()) {
        if (!control->enabled) continue;
        // Offsets are noted and put back, so that asking does not scroll the game. The rectangle
        // is taken in between, while the control is in view.
        std::vector<std::pair<ScrollList*, float>> offsets;
        for (auto* list = enclosing<ScrollList>(control); list; list = enclosing<ScrollList>(list->parent())) {
            offsets.emplace_back(list, list->offset());
        }
        if (pointOn(*control)) reachable.push_back({control, control->toCanvas().bounds(control->box())});
        for (const auto& [list, offset] : offsets) list->moveTo(offset);
    }
    return reachable;
}

std::vector<ShownText> Stage::texts() {
    present();
    std::vector<ShownText> texts;
    root_->collectTree(texts, true);
    return texts;
}

}  // namespace ew

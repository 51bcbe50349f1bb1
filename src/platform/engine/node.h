#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/handle.h"
#include "platform/engine/layout.h"

namespace ew {

class Painter;
class Stage;
struct Pen;

template <class T>
class Make;

struct ShownText {
    std::string text;  ///< As the player reads it.
    bool fits = true;  ///< False when it is cut short, sticks out of its parent, or lacks a glyph.
};

/// A box in the scene tree. Its parent owns it and lays it out; `position`, `scale` and `rotation` then move it
/// without disturbing its neighbours. Layout and drawing happen only when the tree is shown or touched.
class Node : public Tracked {
public:
    Node() = default;
    virtual ~Node();

    Vec2 position;
    Vec2 scale{1, 1};  ///< About its centre. Pictures are stretched, not redrawn: keep it for motion.
    float rotation = 0;
    float opacity = 1;
    std::optional<BoxStyle> background;
    bool clips = false;
    /// Left out of the picture, and of nothing else: it is still shown, and its texts still count.
    bool eclipsed = false;
    /// Takes the presses that land on its box, so that nothing under it gets them.
    bool solid = false;
    /// Draws children of equal order from the top of the screen down, as figures on a field.
    bool sortsByDepth = false;

    template <class T>
    T& add(std::unique_ptr<T> child) {
        T& added = *child;
        adopt(std::move(child));
        return added;
    }
    template <class T>
    T& add(Make<T>&& child) {
        return add(child.release());
    }
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    /// Hides it and empties its handles now, and deletes it at the end of the frame: safe from its own handlers.
    void destroy();
    void destroyChildren();
    bool destroyed() const { return destroyed_; }

    Node* parent() const { return parent_; }
    /// Null until it hangs in a stage's tree.
    Stage* stage() const { return stage_; }
    /// Includes those destroyed in this frame.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    /// It and all above it are visible.
    bool shown() const;

    /// Siblings are drawn by rising order, and touched the other way round.
    int order() const { return order_; }
    void setOrder(int order);
    /// Puts it above the siblings of its order, and last in their flow.
    void raise();

    const Layout& layout() const { return layout_; }
    Layout& editLayout();

    /// Runs `refresh` whenever the parent is about to be drawn or touched, and at no other time. This is how a screen
    /// shows a value that changes by itself; it may change looks only, never the game.
    void watch(std::function<void()> refresh) { watchers_.push_back(std::move(refresh)); }

    /// As of the last layout.
    Vec2 size() const { return frame_.size(); }
    Rect box() const { return {0, 0, frame_.w, frame_.h}; }
    Transform toParent() const;
    Transform toCanvas() const;

protected:
    /// The size of what the node itself shows, when `width` is the most it may take.
    virtual Vec2 contentSize(float /*width*/) { return {}; }
    /// Places the children in the box, by `layout().flow`.
    virtual void arrangeChildren() { arrangeIn(layout_.padding.inside(box())); }
    virtual void refresh() {}
    virtual void draw(Painter& painter, const Pen& pen);
    virtual void drawOver(Painter& /*painter*/, const Pen& /*pen*/) {}
    virtual void collectTexts(std::vector<ShownText>& /*texts*/) {}

    void invalidateLayout();
    void arrangeIn(const Rect& area);
    /// The size that the children in the flow ask for, without the padding.
    Vec2 flowSize(float width);

    /// Shifts the children: a list's scrolling.
    Vec2 scroll_;
    bool scrolls_ = false;
    /// Shrinks the picture and leaves the touch area alone: a pressed button's dip.
    float dip_ = 1;

private:
    friend class Stage;
    friend class Arranger;

    void adopt(std::unique_ptr<Node> child);
    void enter(Stage* stage);
    void sweep();
    void refreshTree();
    Vec2 measure(float width);
    void arrange(const Rect& frame);
    void drawTree(Painter& painter, const Pen& parentPen);
    Node* hit(Vec2 pointInParent);
    void collectTree(std::vector<ShownText>& texts, bool contained);

    Node* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::function<void()>> watchers_;
    Layout layout_;
    Rect frame_;
    std::optional<float> measuredFor_;
    Vec2 measured_;
    int order_ = 0;
    bool visible_ = true;
    bool destroyed_ = false;
    bool holdsDestroyed_ = false;
    bool arranged_ = false;
};

}  // namespace ew

// The layout half of `Node`: a node is measured for a width, then given a frame in its parent.

#include <algorithm>
#include <span>

#include "platform/engine/node.h"

namespace ew {

/// Measures and places the visible children of one node.
class Arranger {
public:
    // Hidden children take no room and no gap; anchored ones are placed separately by
    // `Node::arrangeIn`. The pointers are borrowed, so the list of children must not change while
    // an `Arranger` is in use.
    explicit Arranger(Node& parent) : layout_(parent.layout_) {
        for (const auto& child : parent.children_) {
            if (child->visible_ && !child->layout_.anchor) items_.push_back(child.get());
        }
    }

    Vec2 measure(float width) const {
        // Without this an empty grid would come out at minus one gap.
        if (items_.empty()) return {};
        Vec2 size;
        switch (layout_.flow) {
            case Flow::Stack:
                for (Node* item : items_) {
                    const Vec2 wish = outer(*item, width);
                    size = {std::max(size.x, wish.x), std::max(size.y, wish.y)};
                }
                return size;
            case Flow::Column:
                for (Node* item : items_) {
                    const Vec2 wish = outer(*item, width);
                    size = {std::max(size.x, wish.x), size.y + wish.y};
                }
                return {size.x, size.y + gaps(items_.size())};
            case Flow::Row: {
                // Widths come from what the children wish for, but heights from the widths they
                // will really get: a text squeezed by its neighbours wraps into more lines and
                // needs more height.
                const std::vector<float> widths = share(&Vec2::x, width, width);
                for (std::size_t i = 0; i < items_.size(); ++i) {
                    size.x += outer(*items_[i], width).x;
                    size.y = std::max(size.y, outer(*items_[i], widths[i]).y);
                }
                return {std::min(width, size.x + gaps(items_.size())), size.y};
            }
            case Flow::Grid:
                for (std::size_t first = 0; first < items_.size(); first += columns()) {
                    size.y += rowHeight(first, cellWidth(width)) + layout_.gap;
                }
                // Each row added a gap, and the one after the last row is taken off again.
                return {width, size.y - layout_.gap};
        }
        return size;
    }

    void arrange(const Rect& area) const {
        switch (layout_.flow) {
            case Flow::Stack:
                for (Node* item : items_) place(*item, area);
                break;
            case Flow::Row: arrangeLine(area, &Vec2::x); break;
            case Flow::Column: arrangeLine(area, &Vec2::y); break;
            case Flow::Grid: arrangeGrid(area); break;
        }
    }

    /// Gives the node its frame inside a cell.
    static void place(Node& node, const Rect& cell) {
        const Layout& layout = node.layout_;
        const Rect room = layout.margin.inside(cell);
        // `kFill` always stretches, `kAuto` only within the flow, and `kHug` never.
        const auto stretches = [&](float extent) { return extent == kFill || (extent == kAuto && !layout.anchor); };
        // Something anchored to a small parent, such as a name over a figure, is not held to its width.
        const float widest = layout.anchor && layout.size.x != kFill ? kCanvas.x : room.w;

        Vec2 size = layout.size;
        // The width must be settled before the height, which is measured for it.
        if (size.x < 0) size.x = stretches(size.x) ? room.w : node.measure(widest).x;
        if (size.y < 0) size.y = stretches(size.y) ? room.h : node.measure(size.x).y;
        // The free room is split by the anchor or alignment: 100 in a room of 300 starts at 0, 100
        // or 200 for 0, 0.5 or 1. A node larger than its room has negative free room, so a centred
        // one sticks out equally on both sides.
        const Vec2 origin = room.origin() + (room.size() - size) * layout.anchor.value_or(layout.align) + layout.offset;
        node.arrange({origin.x, origin.y, std::max(size.x, 0.f), std::max(size.y, 0.f)});
    }

private:
    using Axis = float Vec2::*;

    // The margin is taken off the offer and added back to the answer, so callers deal with whole
    // cells.
    static Vec2 outer(Node& node, float width) {
        const Vec2 margin = node.layout_.margin.total();
        return node.measure(width - margin.x) + margin;
    }

    // The test for 0 keeps the unsigned `count - 1` from wrapping round.
    float gaps(std::size_t count) const { return count == 0 ? 0 : layout_.gap * static_cast<float>(count - 1); }
    // At least 1, or the loops that step by `columns()` would never end.
    std::size_t columns() const { return static_cast<std::size_t>(std::max(layout_.columns, 1)); }
    float cellWidth(float width) const { return (width - gaps(columns())) / static_cast<float>(columns()); }

    float rowHeight(std::size_t first, float cell) const {
        float height = 0;
        // The last row may be short, so the span is cut to the children that remain.
        for (Node* item : std::span(items_).subspan(first, std::min(columns(), items_.size() - first))) {
            height = std::max(height, outer(*item, cell).y);
        }
        return height;
    }

    /// Divides a line's length: growing children share what is left over, and when too little is there, the
    /// children without a size of their own give way in proportion.
    std::vector<float> share(Axis axis, float length, float width) const {
        // Extents include margins. `width` is what children are measured for, while `length` is
        // what is divided; in a column these are the area's width and its height.
        std::vector<float> extents;
        float spare = length - gaps(items_.size());
        float growth = 0;
        float yielding = 0;
        for (Node* item : items_) {
            const Layout& layout = item->layout_;
            // Growing children start from 0, not from their content, so their extents follow
            // `grow` alone.
            extents.push_back(layout.grow > 0 ? 0 : outer(*item, width).*axis);
            spare -= extents.back();
            growth += layout.grow;
            if (layout.size.*axis < 0) yielding += extents.back();
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Layout& layout = items_[i]->layout_;
            // With a length of 310, gaps of 10, one child of 50 and two that grow by 1 and 2, 240
            // is spare and they get 80 and 160.
            if (spare > 0 && growth > 0) extents[i] += spare * layout.grow / growth;
            // With a length of 200, no gaps, a fixed child of 80 and two yielding ones of 100 and
            // 60, 40 is missing out of 160: they keep three quarters, 75 and 45. The floor of 0
            // applies when the fixed children alone are too long.
            if (spare < 0 && yielding > 0 && layout.size.*axis < 0) extents[i] *= std::max(0.f, 1 + spare / yielding);
        }
        return extents;
    }

    void arrangeLine(const Rect& area, Axis axis) const {
        const std::vector<float> extents = share(axis, area.size().*axis, area.w);
        float spare = area.size().*axis - gaps(items_.size());
        for (const float extent : extents) spare -= extent;

        Vec2 origin = area.origin();
        // Something is left here only when no child grows. Children that are too long start at the
        // beginning and run over the end.
        origin.*axis += std::max(spare, 0.f) * layout_.justify;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Vec2 size = area.size();
            size.*axis = extents[i];
            place(*items_[i], {origin.x, origin.y, size.x, size.y});
            origin.*axis += extents[i] + layout_.gap;
        }
    }

    void arrangeGrid(const Rect& area) const {
        const float cell = cellWidth(area.w);
        float y = area.y;
        for (std::size_t first = 0; first < items_.size(); first += columns()) {
            const std::size_t count = std::min(columns(), items_.size() - first);
            const float height = rowHeight(first, cell);
            // Shifts a short last row by its missing cells: one child in three columns, with cells
            // of 100, gaps of 10 and a `justify` of 0.5, moves by 110 into the middle cell.
            float x = area.x + static_cast<float>(columns() - count) * (cell + layout_.gap) * layout_.justify;
            for (Node* item : std::span(items_).subspan(first, count)) {
                place(*item, {x, y, cell, height});
                x += cell + layout_.gap;
            }
            y += height + layout_.gap;
        }
    }

    const Layout& layout_;
    std::vector<Node*> items_;
};

Vec2 Node::flowSize(float width) {
    return Arranger(*this).measure(width);
}

Vec2 Node::measure(float width) {
    const Vec2 given = layout_.size;
    if (given.x >= 0 && given.y >= 0) return given;
    // A fixed width overrides the offer, and so also becomes the key of the cached measurement.
    if (given.x >= 0) width = given.x;
    // Only the latest width is remembered, so another width measures the content and children
    // again.
    if (measuredFor_ == width) return measured_;

    const Vec2 padding = layout_.padding.total();
    const Vec2 own = contentSize(width - padding.x);
    // A scrolling node does not grow with its children, which may be larger than it is.
    const Vec2 flow = scrolls_ ? Vec2{} : flowSize(width - padding.x);
    // Content and children share the same space, so the larger counts, not the sum.
    measured_ = {given.x >= 0 ? given.x : std::max(own.x, flow.x) + padding.x,
                 given.y >= 0 ? given.y : std::max(own.y, flow.y) + padding.y};
    measuredFor_ = width;
    return measured_;
}

void Node::arrange(const Rect& frame) {
    const bool resized = frame.size() != frame_.size();
    frame_ = frame;
    // A mere move leaves the children's frames valid. `arranged_` makes the first call go through
    // even if the frame has the size that was there already.
    if (arranged_ && !resized) return;
    arranged_ = true;
    arrangeChildren();
}

void Node::arrangeIn(const Rect& area) {
    if (children_.empty()) return;
    Arranger(*this).arrange(area);
    for (const auto& child : children_) {
        // Anchored children are placed against the whole box, not `area`, so what narrows the flow
        // does not shift them.
        if (child->visible_ && child->layout_.anchor) Arranger::place(*child, box());
    }
}

}  // namespace ew

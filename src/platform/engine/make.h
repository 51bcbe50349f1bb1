#pragma once

// Builds a tree of nodes as one expression that reads like the screen:
//
//     add(row(12, image("icons/coinImg").size(48), label("0", style).grow().into(coinText_)).padding(8));

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/controls.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/node.h"

namespace ew {

/// A node that is not yet in a tree. See `Layout` and `Node` for what each setting means.
template <class T>
class [[nodiscard]] Make {
public:
    explicit Make(std::unique_ptr<T> node) : node_(std::move(node)) {}
    template <class Derived>
    Make(Make<Derived>&& other) : node_(other.release()) {}

    T* operator->() const { return node_.get(); }
    T& operator*() const { return *node_; }
    std::unique_ptr<T> release() { return std::move(node_); }

    // Its place in its parent.
    Make&& size(float width, float height) { return set(layout().size, {width, height}); }
    Make&& size(float side) { return size(side, side); }
    Make&& width(float width) { return set(layout().size.x, width); }
    Make&& height(float height) { return set(layout().size.y, height); }
    Make&& grow(float share = 1) { return set(layout().grow, share); }
    Make&& align(Vec2 point) { return set(layout().align, point); }
    Make&& margin(Insets insets) { return set(layout().margin, insets); }
    Make&& at(Vec2 point, Vec2 offset = {}) {
        layout().anchor = point;
        return set(layout().offset, offset);
    }
    /// Lies over the whole of its parent, outside the flow.
    Make&& overlay() { return at(anchor::centre).size(kFill); }
    Make&& order(int order) {
        return with([order](T& node) { node.setOrder(order); });
    }

    // Its children.
    Make&& padding(Insets insets) { return set(layout().padding, insets); }
    Make&& padding(float x, float y) { return padding({x, y, x, y}); }
    Make&& padding(float all) { return padding(all, all); }
    Make&& asRow(float gap) { return flow(Flow::Row, gap); }
    Make&& asColumn(float gap) { return flow(Flow::Column, gap); }
    Make&& asGrid(int columns, float gap) {
        layout().columns = columns;
        return flow(Flow::Grid, gap);
    }
    Make&& justify(float place) { return set(layout().justify, place); }
    Make&& centred() { return justify(0.5f); }
    template <class... Children>
    Make&& add(Children&&... children) {
        (node_->add(std::move(children)), ...);
        return std::move(*this);
    }
    /// Adds `build(item)` for each item.
    template <class Range, class Build>
    Make&& each(Range&& items, Build build) {
        for (auto&& item : items) node_->add(build(item));
        return std::move(*this);
    }

    // Its look and behaviour.
    Make&& background(const BoxStyle& style) { return set(node_->background, {style}); }
    Make&& hidden() {
        return with([](T& node) { node.setVisible(false); });
    }
    Make&& solid() { return set(node_->solid, true); }
    Make&& clipped() { return set(node_->clips, true); }
    Make&& tint(Color color) { return set(node_->tint, color); }
    Make&& plain() { return set(node_->plain, true); }
    Make&& oneLine() { return set(node_->wraps, false); }

    /// Keeps a pointer to it in a named field.
    template <class Base>
    Make&& into(Base*& field) {
        field = node_.get();
        return std::move(*this);
    }
    template <class Change>
    Make&& with(Change change) {
        change(*node_);
        return std::move(*this);
    }
    /// Calls `refresh(node)` whenever it is about to be drawn or touched.
    template <class Refresh>
    Make&& watch(Refresh refresh) {
        node_->watch([node = node_.get(), refresh = std::move(refresh)]() mutable { refresh(*node); });
        return std::move(*this);
    }
    Make&& shownIf(std::function<bool()> test) {
        return watch([test = std::move(test)](Node& node) { node.setVisible(test()); });
    }
    Make&& enabledIf(std::function<bool()> test) {
        return watch([test = std::move(test)](Control& control) { control.enabled = test(); });
    }

private:
    Layout& layout() { return node_->editLayout(); }

    template <class Field>
    Make&& set(Field& field, std::type_identity_t<Field> value) {
        field = std::move(value);
        return std::move(*this);
    }

    Make&& flow(Flow kind, float gap) {
        layout().flow = kind;
        return set(layout().gap, gap);
    }

    std::unique_ptr<T> node_;
};

template <class T = Node, class... Args>
Make<T> make(Args&&... args) {
    return Make<T>(std::make_unique<T>(std::forward<Args>(args)...));
}

template <class... Children>
Make<Node> stack(Children&&... children) {
    return make().add(std::move(children)...);
}

template <class... Children>
Make<Node> row(float gap, Children&&... children) {
    return make().asRow(gap).add(std::move(children)...);
}

template <class... Children>
Make<Node> column(float gap, Children&&... children) {
    return make().asColumn(gap).add(std::move(children)...);
}

template <class... Children>
Make<Node> grid(int columns, float gap, Children&&... children) {
    return make().asGrid(columns, gap).add(std::move(children)...);
}

/// Takes up the room that a row or column has left.
inline Make<Node> spacer() {
    return make().grow();
}

/// A point of its parent from which children are placed by their `position` alone, each centred on it.
inline Make<Node> origin(Vec2 point = anchor::topLeft) {
    return make().size(0).at(point);
}

inline Make<Image> image(std::string_view picture = {}) {
    return make<Image>(std::string(picture));
}

inline Make<Label> label(std::string_view text, const TextStyle& style) {
    return make<Label>(std::string(text), style);
}

/// A label that always shows what `text` gives.
inline Make<Label> liveLabel(std::function<std::string()> text, const TextStyle& style) {
    return label("", style).watch([text = std::move(text)](Label& node) { node.setText(text()); });
}

}  // namespace ew

#pragma once

#include <optional>

#include "platform/engine/geometry.h"

namespace ew {

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr Vec2 total() const { return {left + right, top + bottom}; }
    constexpr Rect inside(const Rect& r) const { return {r.x + left, r.y + top, r.w - total().x, r.h - total().y}; }
};

/// Points of a box, as fractions of its size.
namespace anchor {
inline constexpr Vec2 topLeft{0, 0};
inline constexpr Vec2 top{0.5f, 0};
inline constexpr Vec2 topRight{1, 0};
inline constexpr Vec2 left{0, 0.5f};
inline constexpr Vec2 centre{0.5f, 0.5f};
inline constexpr Vec2 right{1, 0.5f};
inline constexpr Vec2 bottomLeft{0, 1};
inline constexpr Vec2 bottom{0.5f, 1};
inline constexpr Vec2 bottomRight{1, 1};
}  // namespace anchor

/// As a width or height: stretch where the parent stretches its children, else as large as the content.
inline constexpr float kAuto = -1;
/// As large as the content, never stretched.
inline constexpr float kHug = -2;
/// As large as the parent, also when anchored.
inline constexpr float kFill = -3;

enum class Flow {
    Stack,   ///< Children lie on one another, stretched over the box, or centred where they have a size.
    Row,     ///< Side by side, stretched to its height.
    Column,  ///< One below the other, stretched to its width.
    Grid,    ///< In rows of `columns` equal cells.
};

/// Where a node stands in its parent, and how it places its own children.
struct Layout {
    Vec2 size{kAuto, kAuto};
    /// Its share of the room that a row or column has left over.
    float grow = 0;
    /// Where it lies across a row or column, or in its cell, when it does not stretch.
    Vec2 align = anchor::centre;
    /// Takes it out of the flow: this point of it lies on the same point of its parent's whole box, plus `offset`.
    std::optional<Vec2> anchor;
    Vec2 offset;
    Insets margin;

    Flow flow = Flow::Stack;
    Insets padding;
    float gap = 0;
    int columns = 1;
    /// Where the children of a row or column stand when they do not fill it: 0 at its start, 1 at its end.
    float justify = 0;
};

/// A rounded box in the game's style, drawn behind a node's children.
struct BoxStyle {
    Color top;
    Color bottom;
    float radius = 0;
    Color outline = kClear;
    float outlineWidth = 0;
    /// The height of a darker edge along the bottom and a highlight along the top, which make it look pressable.
    float relief = 0;

    friend constexpr bool operator==(const BoxStyle&, const BoxStyle&) = default;
};

}  // namespace ew

/*
 * Plane arithmetic for layout and drawing: points, boxes, affine maps and colours as small values
 * without hidden state. `Rect` and `Transform` are built on `Vec2`, and apart from `+=` the
 * operations return a new value and leave their operands alone. Angles are given in degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ew {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
    constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    friend constexpr bool operator==(Vec2, Vec2) = default;

    constexpr float squaredLength() const { return x * x + y * y; }
    float length() const { return std::sqrt(squaredLength()); }
};

constexpr float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

template <class T>
constexpr T mix(T from, T to, float t) {
    return from + (to - from) * t;
}

/// The point at most `step` from `from` on the way to `to`.
inline Vec2 moveTowards(Vec2 from, Vec2 to, float step) {
    const float distance = (to - from).length();
    // Arriving returns `to` itself, free of rounding. With a step of 0 or more, this test also
    // keeps a zero distance out of the division.
    return distance <= step ? to : from + (to - from) * (step / distance);
}

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    static constexpr Rect around(Vec2 centre, Vec2 size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    // The right and bottom edges lie outside, so a point on the edge shared by two adjoining boxes
    // belongs to one of them.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    constexpr Rect grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    constexpr Rect moved(Vec2 by) const { return {x + by.x, y + by.y, w, h}; }
    // Needs a width and height of at least 0, because `std::clamp` wants ordered limits. It can
    // return the right and bottom edges, which `contains` rejects.
    constexpr Vec2 clamp(Vec2 p) const { return {std::clamp(p.x, x, right()), std::clamp(p.y, y, bottom())}; }

    // Boxes that lie apart give a negative extent, which `empty` reports: spans of 0 to 10 and 15
    // to 25 give a left of 15 and a width of -5.
    constexpr Rect intersection(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        return {left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// An affine map of the plane. In `a * b`, `b` is applied first.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    static constexpr Transform move(Vec2 by) { return {{1, 0}, {0, 1}, by}; }
    static constexpr Transform scale(Vec2 by) { return {{by.x, 0}, {0, by.y}, {}}; }
    /// Clockwise on the canvas, whose y axis points down.
    static Transform rotate(float degrees) {
        const float sine = std::sin(radians(degrees));
        const float cosine = std::cos(radians(degrees));
        return {{cosine, sine}, {-sine, cosine}, {}};
    }

    constexpr Vec2 direction(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 operator()(Vec2 p) const { return origin + direction(p); }
    constexpr float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

    friend constexpr Transform operator*(const Transform& a, const Transform& b) {
        // `move({10, 0}) * scale({2, 2})` takes x = 3 to 16; the other way round it becomes 26.
        return {a.direction(b.xAxis), a.direction(b.yAxis), a(b.origin)};
    }

    // The determinant must not be 0, as it is when a scale of 0 flattens an axis. The linear part
    // is inverted first and the origin sent back through it: scaling by 2 and moving by 10 becomes
    // scaling by 0.5 and moving by -5.
    constexpr Transform inverse() const {
        const float d = determinant();
        const Transform linear{{yAxis.y / d, -xAxis.y / d}, {-yAxis.x / d, xAxis.x / d}, {}};
        return {linear.xAxis, linear.yAxis, -linear.direction(origin)};
    }

    /// The upright box around the image of `rect`.
    Rect bounds(const Rect& rect) const {
        // The absolute values add up how far both sides reach along x and y, whatever the signs of
        // the axes: a box of 4 by 2 turned by 90 degrees gets one of 2 by 4.
        return Rect::around((*this)(rect.centre()), {std::abs(xAxis.x) * rect.w + std::abs(yAxis.x) * rect.h,
                                                     std::abs(xAxis.y) * rect.w + std::abs(yAxis.y) * rect.h});
    }
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Replaces the old alpha. `alpha` must lie between 0 and 1; adding a half rounds to the
    // nearest step, so 0.5 becomes 128.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, static_cast<std::uint8_t>(alpha * 255 + 0.5f)}; }
    // Red is widened first because 255 shifted by 24 does not fit a signed 32-bit `int`.
    constexpr std::uint32_t packed() const { return std::uint32_t{r} << 24 | g << 16 | b << 8 | a; }
    friend constexpr bool operator==(Color, Color) = default;
};

// Each cast keeps the lowest 8 bits, and alpha stays at 255: 0x336699 gives 0x33, 0x66 and 0x99.
constexpr Color rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8), static_cast<std::uint8_t>(hex)};
}

inline constexpr Color kWhite = rgb(0xffffff);
inline constexpr Color kBlack = rgb(0x000000);
inline constexpr Color kClear{0, 0, 0, 0};

/// Everything is laid out on this portrait canvas, with y pointing down, and scaled to the window.
inline constexpr Vec2 kCanvas{720, 1280};

}  // namespace ew

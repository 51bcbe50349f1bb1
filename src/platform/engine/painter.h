#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/layout.h"
#include "platform/engine/raster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ew {

/// Where and how faintly a node draws: from its own box to the canvas.
struct Pen {
    Transform transform;
    float opacity = 1;

    Pen moved(Vec2 by) const { return {transform * Transform::move(by), opacity}; }
    Pen transformed(Vec2 to, float degrees, float scale, float fade) const {
        return {transform * Transform::move(to) * Transform::rotate(degrees) * Transform::scale({scale, scale}),
                opacity * fade};
    }
};

/// Names a cached picture by everything that went into it.
class SpriteKey {
public:
    template <class... Parts>
    explicit SpriteKey(const Parts&... parts) {
        (add(parts), ...);
    }

    std::uint64_t value() const { return value_; }

private:
    void add(std::uint64_t part) {
        value_ = (value_ ^ part) * 0x9e3779b97f4a7c15;
        value_ ^= value_ >> 29;
    }
    void add(int part) { add(static_cast<std::uint64_t>(part)); }
    void add(float part) { add(std::uint64_t{std::bit_cast<std::uint32_t>(part)}); }
    void add(Color part) { add(std::uint64_t{part.packed()}); }
    void add(std::string_view part) { add(std::uint64_t{std::hash<std::string_view>{}(part)}); }

    std::uint64_t value_ = 0x243f6a8885a308d3;
};

/// Draws the canvas with one SDL renderer. Everything is rasterised once at the window's resolution and then copied
/// pixel for pixel, which keeps even the software renderer sharp and quick. The least recently drawn textures go when
/// the cache passes its bound.
class Painter {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        Rect pixels;
        bool opaque = false;
        std::uint64_t lastFrame = 0;
    };

    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Painter() { forgetAll(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// The canvas, as large as fits, in the middle of an output of that size.
    static Rect viewport(Vec2 output);

    /// `newPoses` is how many poses may be rasterised in this frame when an older one could stand in.
    void begin(int newPoses);
    void end();
    void forgetAll();

    void pushClip(const Rect& canvasRect);
    void popClip();
    bool reaches(const Rect& canvasRect) const { return !clips_.back().intersection(canvasRect).empty(); }

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    int toPixels(float units) const { return static_cast<int>(std::lround(units * pixelsPerUnit_)); }
    bool mayRasterisePose() { return newPoses_-- > 0; }
    std::uint64_t texturesMade() const { return texturesMade_; }

    const Sprite* find(SpriteKey key);
    /// The cached sprite, made from `rasterise()` the first time.
    template <class Rasterise>
    const Sprite& sprite(SpriteKey key, Rasterise rasterise) {
        const Sprite* cached = find(key);
        return cached ? *cached : store(key, rasterise());
    }

    void draw(const Pen& pen, Vec2 at, const Sprite& sprite, Color tint = kWhite);
    /// Stretches the middle of a sprite over `rect`, and keeps `border` units around it as they are.
    void drawSliced(const Pen& pen, const Rect& rect, const Sprite& sprite, float border, Color tint);
    void fill(const Pen& pen, const Rect& rect, Color color);
    void box(const Pen& pen, const Rect& rect, const BoxStyle& style);

private:
    const Sprite& store(SpriteKey key, Raster raster);
    void prepare(const Sprite& sprite, Color tint, float opacity, bool upright);
    void applyClip();

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Sprite> sprites_;
    std::vector<Rect> clips_;
    Transform toWindow_;
    float pixelsPerUnit_ = 0;
    double cachedBytes_ = 0;
    int newPoses_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t texturesMade_ = 0;
};

}  // namespace ew

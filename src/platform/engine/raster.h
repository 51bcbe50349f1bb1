#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/geometry.h"
#include "platform/engine/layout.h"

struct SDL_Surface;

namespace ew {

/// Pixels in memory, 32-bit ARGB, on their way to a texture. Empty when there is nothing to draw.
struct Raster {
    struct Free {
        void operator()(SDL_Surface* surface) const;
    };

    std::unique_ptr<SDL_Surface, Free> surface;
    /// Where its top left pixel lies from the point at which it is drawn.
    Vec2 offset;

    /// Takes over a surface of any format.
    static Raster adopt(SDL_Surface* surface);
    /// The picture, as large as fits into that many pixels.
    static Raster fromSvg(std::string_view svg, int width, int height);
    static Raster fromBox(const BoxStyle& style, int width, int height, float pixelsPerUnit);

    /// Cuts away the transparent border, which costs time to blend.
    void trim();
    /// Whether it covers all of its box, so that it can be copied instead of blended.
    bool opaque() const;
    /// Mixes every pixel with `color`.
    void lighten(Color color, float amount);
    /// Lays a slanted band of `color` over it; `location` runs from 0, just off its left, to 1, just off its right.
    void shine(Color color, float location);
};

}  // namespace ew

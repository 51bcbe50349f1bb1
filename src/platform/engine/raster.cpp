/*
 * Builds pictures in memory and edits their pixels in place. The box drawing composes SVG text and
 * hands it to the SVG loader, whose surface goes through `adopt`, the one step that brings a
 * foreign surface to ARGB8888. The pixel code after it relies on that format, reading each pixel
 * as one 32-bit number with alpha in the top byte. A failed load or conversion ends as a raster
 * without a surface, which the editing methods accept and leave alone.
 */
#include "platform/engine/raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <span>

namespace ew {
namespace {

// The pitch counts bytes and may exceed four times the width, so the row is found in bytes before
// the cast. The span leaves out any padding.
std::span<std::uint32_t> row(const SDL_Surface& surface, int y) {
    auto* bytes = static_cast<std::uint8_t*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch;
    return {reinterpret_cast<std::uint32_t*>(bytes), static_cast<std::size_t>(surface.w)};
}

// Alpha stays as it is. `amount` must lie in 0 to 1, because a channel is shifted into place
// without a mask and a larger value would spill into its neighbour.
std::uint32_t mixed(std::uint32_t pixel, Color color, float amount) {
    const auto channel = [&](int shift, std::uint8_t target) {
        return static_cast<std::uint32_t>(mix<float>(static_cast<float>(pixel >> shift & 0xff), target, amount))
               << shift;
    };
    return (pixel & 0xff000000) | channel(16, color.r) | channel(8, color.g) | channel(0, color.b);
}

std::string hex(Color color) {
    return fmt::format("#{:06x}", color.packed() >> 8);
}

float alpha(Color color) {
    return static_cast<float>(color.a) / 255;
}

// An empty rectangle gives no markup, so callers append the result untested. The radius is held
// between 0 and half the shorter side: 30 on a 100 by 40 box becomes 20.
std::string roundedRect(const Rect& r, float radius, const std::string& paint) {
    if (r.empty()) return {};
    return fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" {}/>)", r.x, r.y, r.w, r.h,
                       std::clamp(radius, 0.f, std::min(r.w, r.h) / 2), paint);
}

}  // namespace

void Raster::Free::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Raster Raster::adopt(SDL_Surface* surface) {
    Raster raster;
    raster.surface.reset(surface);
    // The conversion makes a second surface, and `reset` frees the first only once that is done.
    // If it fails, the raster ends up empty.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        raster.surface.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return raster;
}

Raster Raster::fromSvg(std::string_view svg, int width, int height) {
    if (svg.empty() || width <= 0 || height <= 0) return {};
    // The stream reads `svg` where it lies, without a copy, so it is closed before returning. The
    // loader does not close it.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    return adopt(surface);
}

Raster Raster::fromBox(const BoxStyle& style, int width, int height, float pixelsPerUnit) {
    const float line = style.outlineWidth * pixelsPerUnit;
    const float relief = style.relief * pixelsPerUnit;
    // SVG centres a stroke on its path, so the path and its radius shrink by half the line to keep
    // the outline inside the picture.
    const float radius = style.radius * pixelsPerUnit - line / 2;
    const Rect edge = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}.grown(-line / 2);

    std::string svg = fmt::format(
        R"(<svg width="{}" height="{}"><defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)"
        R"(<stop offset="0" stop-color="{}" stop-opacity="{}"/><stop offset="1" stop-color="{}" stop-opacity="{}"/>)"
        R"(</linearGradient></defs>)",
        width, height, hex(style.top), alpha(style.top), hex(style.bottom), alpha(style.bottom));
    if (relief > 0) {
        svg += roundedRect(edge, radius, fmt::format(R"(fill="{}")", hex(style.bottom)));
        svg += roundedRect(edge, radius, fmt::format(R"(fill="{}" fill-opacity="0.3")", hex(style.outline)));
    }
    const Rect face{edge.x, edge.y, edge.w, edge.h - (relief > 0 ? relief + line / 2 : 0)};
    svg += roundedRect(face, radius, R"svg(fill="url(#g)")svg");
    if (relief > 0) {
        const float side = line + std::min(radius, face.h / 2) * 0.5f;
        // The radius passed is more than half of the strip's height, so the clamp rounds its ends
        // fully: relief 10 gives height 13 and radius 6.5.
        svg += roundedRect({side, line + relief * 0.6f, static_cast<float>(width) - 2 * side, relief * 1.3f}, relief,
                           R"(fill="#ffffff" fill-opacity="0.35")");
    }
    // Drawn last, so that the outline covers the edges of the fills.
    if (line > 0) {
        svg += roundedRect(edge, radius,
                           fmt::format(R"(fill="none" stroke="{}" stroke-opacity="{}" stroke-width="{}")",
                                       hex(style.outline), alpha(style.outline), line));
    }
    return fromSvg(svg + "</svg>", width, height);
}

void Raster::trim() {
    if (!surface) return;
    // The bounds start inside out, so the first visible pixel sets all four, and `right` stays at
    // -1 if there is none.
    int left = surface->w;
    int right = -1;
    int top = surface->h;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto pixels = row(*surface, y);
        for (int x = 0; x < surface->w; ++x) {
            if (pixels[x] >> 24 == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return surface.reset();

    // One transparent pixel stays, so that a stretched or turned picture keeps a soft edge.
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    // `right + 2` is the end, exclusive, with the spare pixel included. Visible columns 3 to 6 of
    // 10 give left 2 and width 6, which is columns 2 to 7.
    const int width = std::min(right + 2, surface->w) - left;
    const int height = std::min(bottom + 2, surface->h) - top;
    if (width == surface->w && height == surface->h) return;
    Raster kept = adopt(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without memory for the copy the untrimmed picture stays, which draws the same.
    if (!kept.surface) return;
    for (int y = 0; y < height; ++y) {
        std::ranges::copy(row(*surface, top + y).subspan(left, width), row(*kept.surface, y).begin());
    }
    surface = std::move(kept.surface);
    // Moves by what was cut at the left and top, so the picture stays in place on screen.
    offset += {static_cast<float>(left), static_cast<float>(top)};
}

bool Raster::opaque() const {
    // The last row and column of a scaled picture are only partly covered.
    if (!surface || surface->w < 8 || surface->h < 8) return false;
    for (int y = 0; y + 1 < surface->h; ++y) {
        const auto pixels = row(*surface, y).first(surface->w - 1);
        // Alpha 252 and above counts as full.
        if (std::ranges::any_of(pixels, [](std::uint32_t pixel) { return pixel >> 24 < 0xfc; })) return false;
    }
    return true;
}

void Raster::lighten(Color color, float amount) {
    for (int y = 0; surface && y < surface->h; ++y) {
        for (std::uint32_t& pixel : row(*surface, y)) pixel = mixed(pixel, color, amount);
    }
}

void Raster::shine(Color color, float location) {
    constexpr float kHalfWidth = 0.14f;
    // The centre runs from -0.14 to 1.14, so at either end the band has no strength on the
    // picture.
    const float centre = mix(-kHalfWidth, 1 + kHalfWidth, location);
    for (int y = 0; surface && y < surface->h; ++y) {
        const auto pixels = row(*surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const float along = 0.7f * static_cast<float>(x) / static_cast<float>(surface->w) +
                                0.3f * static_cast<float>(y) / static_cast<float>(surface->h);
            // Falls evenly from 1 at the centre to 0 at the half width: 0.07 away it is 0.5, which
            // mixes in 0.4 of the colour.
            const float strength = 1 - std::abs(along - centre) / kHalfWidth;
            if (strength > 0) pixels[x] = mixed(pixels[x], color, 0.8f * strength);
        }
    }
}

}  // namespace ew

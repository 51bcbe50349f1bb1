/*
 * Turns drawing calls in canvas units into copies of cached textures, rasterised at the window's
 * current scale. begin sets that scale, the mapping to the window and the bottom of the clip
 * stack, so it must run before anything is drawn; end presents the picture and trims the cache. In
 * between, box finds or makes its picture by key and hands it to draw, which maps it through the
 * pen.
 */
#include "platform/engine/painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace ew {
namespace {

/// The cache's bound at one pixel a unit. It grows with the window, as the pictures do.
constexpr double kCacheBytes = 80e6;
/// What an entry costs besides its pixels.
constexpr double kEntryBytes = 512;
constexpr Color kBorder = rgb(0x171029);

// Rounds halves upwards on both sides of zero, 2.5 to 3 and -2.5 to -2, so motion across zero
// keeps even steps.
int whole(float value) {
    return static_cast<int>(std::floor(value + 0.5f));
}

SDL_Rect snapped(const Rect& r) {
    return {whole(r.x), whole(r.y), whole(r.right()) - whole(r.x), whole(r.bottom()) - whole(r.y)};
}

// Both store and end count with this, which keeps cachedBytes_ true. An entry without a picture
// still costs its 512.
double bytesOf(const Painter::Sprite& sprite) {
    return 4.0 * sprite.pixels.w * sprite.pixels.h + kEntryBytes;
}

std::uint8_t faded(std::uint8_t alpha, float opacity) {
    return static_cast<std::uint8_t>(whole(static_cast<float>(alpha) * std::clamp(opacity, 0.f, 1.f)));
}

}  // namespace

Rect Painter::viewport(Vec2 output) {
    const Rect fitted = Rect::around(output / 2, kCanvas * std::min(output.x / kCanvas.x, output.y / kCanvas.y));
    return {std::floor(fitted.x), std::floor(fitted.y), fitted.w, fitted.h};
}

void Painter::begin(int newPoses) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // At least one pixel each way: a scale of zero would break the divisions by pixelsPerUnit_.
    const Rect view = viewport({static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))});
    // Pictures made for another scale are of no use. The comparison needs the old scale, so it
    // comes before the assignment.
    if (view.w / kCanvas.x != pixelsPerUnit_) forgetAll();
    pixelsPerUnit_ = view.w / kCanvas.x;
    toWindow_ = Transform::move(view.origin()) * Transform::scale({pixelsPerUnit_, pixelsPerUnit_});
    newPoses_ = newPoses;
    ++frame_;

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBorder.r, kBorder.g, kBorder.b, 255);
    SDL_RenderClear(renderer_);
    clips_ = {Rect{0, 0, kCanvas.x, kCanvas.y}};
    applyClip();
}

void Painter::end() {
    SDL_RenderPresent(renderer_);
    // The bound grows with the square of the scale: 80 MB at one pixel a unit, 320 MB at two.
    const double bound = kCacheBytes * std::max(1.f, pixelsPerUnit_ * pixelsPerUnit_);
    if (cachedBytes_ <= bound) return;

    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;
    for (const auto& [key, sprite] : sprites_) byAge.emplace_back(sprite.lastFrame, key);
    std::ranges::sort(byAge);
    for (const auto& [lastFrame, key] : byAge) {
        // Trims down to 80 percent, so that the next few pictures do not start another round. The
        // list is sorted by age, so the first sprite used in this frame means that the rest were
        // too.
        if (cachedBytes_ <= 0.8 * bound || lastFrame == frame_) break;
        const Sprite sprite = sprites_.extract(key).mapped();
        cachedBytes_ -= bytesOf(sprite);
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    }
}

void Painter::forgetAll() {
    for (const auto& [key, sprite] : sprites_) {
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    }
    sprites_.clear();
    cachedBytes_ = 0;
}

void Painter::pushClip(const Rect& canvasRect) {
    // Cut by the clip already in force, so a nested clip can only narrow it. Each push needs its
    // pop.
    clips_.push_back(clips_.back().intersection(canvasRect));
    applyClip();
}

void Painter::popClip() {
    clips_.pop_back();
    applyClip();
}

void Painter::applyClip() {
    // SDL takes an empty rectangle for no clipping at all.
    const SDL_Rect clip = snapped(toWindow_.bounds(clips_.back()));
    // One pixel outside the window: not empty, so SDL does clip, and nothing shows through it.
    const SDL_Rect nowhere{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, clips_.back().empty() || SDL_RectEmpty(&clip) ? &nowhere : &clip);
}

const Painter::Sprite* Painter::find(SpriteKey key) {
    const auto found = sprites_.find(key.value());
    if (found == sprites_.end()) return nullptr;
    // This stamp is what keeps a sprite from being trimmed at the end of the frame.
    found->second.lastFrame = frame_;
    return &found->second;
}

// Must follow a miss in find: storing over an existing key would lose its texture and count its
// bytes twice. A raster without a surface is cached as well, so it is not made again at each call,
// and draw skips it.
const Painter::Sprite& Painter::store(SpriteKey key, Raster raster) {
    Sprite sprite{.lastFrame = frame_};
    if (raster.surface) {
        sprite.texture = SDL_CreateTextureFromSurface(renderer_, raster.surface.get());
        sprite.pixels = {raster.offset.x, raster.offset.y, static_cast<float>(raster.surface->w),
                         static_cast<float>(raster.surface->h)};
        sprite.opaque = raster.opaque();
        if (sprite.texture) SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
        ++texturesMade_;
    }
    cachedBytes_ += bytesOf(sprite);
    return sprites_[key.value()] = sprite;
}

void Painter::prepare(const Sprite& sprite, Color tint, float opacity, bool upright) {
    const std::uint8_t alpha = faded(tint.a, opacity);
    // Blending is left out when the copy hides all that is under it. A turned picture has slanted
    // edges, and needs it.
    const bool covers = sprite.opaque && alpha == 255 && upright;
    SDL_SetTextureBlendMode(sprite.texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sprite.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sprite.texture, alpha);
}

void Painter::draw(const Pen& pen, Vec2 at, const Sprite& sprite, Color tint) {
    if (!sprite.texture) return;
    // Sprites are measured in pixels, so they are first brought back to units: at two pixels a
    // unit, 96 pixels become 48 units, and toWindow_ makes them 96 again.
    const Transform toCanvas = pen.transform * Transform{{1 / pixelsPerUnit_, 0}, {0, 1 / pixelsPerUnit_}, at};
    if (!reaches(toCanvas.bounds(sprite.pixels))) return;

    const Transform t = toWindow_ * toCanvas;
    const Vec2 size = sprite.pixels.size() * Vec2{t.xAxis.length(), t.yAxis.length()};
    const bool upright = std::abs(t.xAxis.y) < 1e-3f && t.xAxis.x > 0 && t.yAxis.y > 0;
    if (size.x < 1 || size.y < 1) return;
    prepare(sprite, tint, pen.opacity, upright);

    if (upright) {
        const Vec2 origin = t(sprite.pixels.origin());
        const SDL_Rect target{whole(origin.x), whole(origin.y), whole(size.x), whole(size.y)};
        SDL_RenderCopy(renderer_, sprite.texture, nullptr, &target);
        return;
    }
    // SDL takes a flip and an angle, not a matrix. A node with a horizontal scale of -1 has its x
    // axis at (-1, 0); negated, that gives an angle of 0, and the flip does the rest.
    const bool mirrored = t.determinant() < 0;
    const Vec2 heading = mirrored ? -t.xAxis : t.xAxis;
    // SDL turns the target about its centre, so the centre is mapped and the box is laid around it
    // unturned.
    const Rect placed = Rect::around(t(sprite.pixels.centre()), size);
    const SDL_FRect target{placed.x, placed.y, placed.w, placed.h};
    SDL_RenderCopyExF(renderer_, sprite.texture, nullptr, &target, std::atan2(heading.y, heading.x) / radians(1),
                      nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::drawSliced(const Pen& pen, const Rect& rect, const Sprite& sprite, float border, Color tint) {
    if (!sprite.texture || !reaches(pen.transform.bounds(rect))) return;
    const SDL_Rect from{0, 0, whole(sprite.pixels.w), whole(sprite.pixels.h)};
    const SDL_Rect to = snapped((toWindow_ * pen.transform).bounds(rect));
    // With an edge of 10, a length of 100 is cut at 0, 10, 90 and 100. A length of 12 is cut at 0,
    // 6, 6 and 12, and the empty middle is skipped below.
    const auto cuts = [edge = toPixels(border)](int start, int length) {
        const int kept = std::min(edge, length / 2);
        return std::array{start, start + kept, start + length - kept, start + length};
    };
    const auto fromX = cuts(0, from.w);
    const auto fromY = cuts(0, from.h);
    const auto toX = cuts(to.x, to.w);
    const auto toY = cuts(to.y, to.h);
    prepare(sprite, tint, pen.opacity, true);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const SDL_Rect source{fromX[x], fromY[y], fromX[x + 1] - fromX[x], fromY[y + 1] - fromY[y]};
            const SDL_Rect target{toX[x], toY[y], toX[x + 1] - toX[x], toY[y + 1] - toY[y]};
            if (SDL_RectEmpty(&source) || SDL_RectEmpty(&target)) continue;
            SDL_RenderCopy(renderer_, sprite.texture, &source, &target);
        }
    }
}

void Painter::fill(const Pen& pen, const Rect& rect, Color color) {
    const std::uint8_t alpha = faded(color.a, pen.opacity);
    if (alpha == 0 || rect.empty()) return;
    // A turned rectangle is filled as its upright bounds.
    const SDL_Rect target = snapped((toWindow_ * pen.transform).bounds(rect));
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, alpha);
    SDL_RenderFillRect(renderer_, &target);
}

void Painter::box(const Pen& pen, const Rect& rect, const BoxStyle& style) {
    if (rect.empty() || !reaches(pen.transform.bounds(rect))) return;
    // One colour and no other setting needs no texture.
    if (style == BoxStyle{style.top, style.top}) return fill(pen, rect, style.top);

    const int width = toPixels(rect.w);
    const int height = toPixels(rect.h);
    // Whatever changes the raster must be in this key, or two styles would share one picture. The
    // scale may stay out, since begin empties the cache when it changes.
    const SpriteKey key("box", width, height, style.top, style.bottom, style.radius, style.outline, style.outlineWidth,
                        style.relief);
    draw(pen, rect.origin(), sprite(key, [&] { return Raster::fromBox(style, width, height, pixelsPerUnit_); }));
}

}  // namespace ew

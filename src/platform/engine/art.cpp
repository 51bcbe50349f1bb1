/*
 * Finds pictures and rigs by name and puts pictures on the painter. Both ways of drawing first ask
 * for the picture's own size, which is read once from its SVG, and then ask the painter for a
 * sprite under a key, handing it a function that rasterises the file. A name that failed stays in
 * its map as a zero size or a null rig, so later calls give up early.
 */
#include "platform/engine/art.h"

#include <pugixml.hpp>

#include "platform/engine/install.h"
#include "platform/engine/log.h"
#include "platform/engine/painter.h"
#include "platform/engine/skeleton.h"

namespace ew {
namespace {

/// A sweep is drawn in this many positions, each a cached picture.
constexpr float kShineSteps = 32;

std::string readPicture(std::string_view picture) {
    return readAsset(fmt::format("art/{}.svg", picture));
}

}  // namespace

Art::Art() = default;

// Defined here because destroying `rigs_` needs the complete `Skeleton`, which the header only
// declares.
Art::~Art() = default;

Vec2 Art::size(std::string_view picture) {
    if (const auto known = sizes_.find(picture); known != sizes_.end()) return known->second;
    // Entered before reading, so that a failure leaves zero behind and the file is not read again.
    Vec2& size = sizes_[std::string(picture)];
    try {
        pugi::xml_document document;
        if (!document.load_string(readPicture(picture).c_str())) throw std::runtime_error("it is not XML");
        const pugi::xml_node svg = document.child("svg");
        size = {svg.attribute("width").as_float(), svg.attribute("height").as_float()};
    } catch (const std::exception& error) {
        log::error("picture {}: {}", picture, error.what());
    }
    return size;
}

void Art::draw(Painter& painter, const Pen& pen, std::string_view picture, const Rect& box, Color tint,
               std::optional<Shine> shine) {
    const Vec2 own = size(picture);
    if (own.x <= 0 || own.y <= 0) return;
    // The smaller ratio wins: a 100 by 50 picture in a 200 by 200 box becomes 200 by 100.
    const Rect fitted = Rect::around(box.centre(), own * std::min(box.w / own.x, box.h / own.y));
    if (!painter.reaches(pen.transform.bounds(fitted))) return;

    const int width = painter.toPixels(fitted.w);
    const int height = painter.toPixels(fitted.h);
    // A location of 0.51 becomes 16/32, or 0.5. One that rounds to 0 gets the clear colour too, so
    // it shares its key with the plain picture.
    const float band = shine ? std::round(shine->location * kShineSteps) / kShineSteps : 0;
    const Color light = band > 0 ? shine->color : kClear;
    // The key must hold all that shapes the raster. The tint stays out, since it is applied when
    // drawing.
    const auto& sprite = painter.sprite(SpriteKey(picture, width, height, band, light), [&] {
        Raster raster = Raster::fromSvg(readPicture(picture), width, height);
        raster.trim();
        if (band > 0) raster.shine(light, band);
        return raster;
    });
    painter.draw(pen, fitted.origin(), sprite, tint);
}

void Art::drawSliced(Painter& painter, const Pen& pen, std::string_view picture, const Rect& box, float border,
                     Color tint) {
    const Vec2 own = size(picture);
    if (own.x <= 0 || own.y <= 0) return;
    const auto& sprite = painter.sprite(SpriteKey(picture, "sliced"), [&] {
        return Raster::fromSvg(readPicture(picture), painter.toPixels(own.x), painter.toPixels(own.y));
    });
    painter.drawSliced(pen, box, sprite, border, tint);
}

Skeleton* Art::rig(std::string_view name) {
    if (const auto known = rigs_.find(name); known != rigs_.end()) return known->second.get();
    std::unique_ptr<Skeleton>& rig = rigs_[std::string(name)];
    try {
        rig = std::make_unique<Skeleton>(name);
    } catch (const std::exception& error) {
        log::error("rig {}: {}", name, error.what());
    }
    return rig.get();
}

}  // namespace ew

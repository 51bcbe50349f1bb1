/*
 * Turns a rig's pose into a picture on the painter. An outfit is built first: each slot gets the
 * SVG text of the part that the worn skins give it, and the result is kept under the list of skin
 * names. Writing a pose then works out each bone's transform from its keys, parents before
 * children, and wraps each slot's text in the transform of its bone. Drawing puts the outfit's key
 * and the pose's other fields into a sprite key, and writes and rasterises the SVG only when no
 * usable sprite is found.
 */
#include "platform/engine/skeleton.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "platform/engine/install.h"
#include "platform/engine/log.h"
#include "platform/engine/painter.h"

namespace ew {
namespace {

constexpr float kFramesPerSecond = 24;
// Bounds how many pictures one animation can put in the cache for each look; longer animations
// play at fewer frames a second.
constexpr int kMostFrames = 24;
constexpr Color kGlow = rgb(0xffc48a);
constexpr float kGlowAmount = 0.2f;

// Spreads the keys evenly over progress 0 to 1 and blends the two around it, eased unless linear.
// With keys 0, 10, 0 and progress 0.125, place is 0.25: linear gives 2.5, eased gives about 1.56.
// The keys must not be empty, which the caller checks.
float valueAt(const std::vector<float>& keys, float progress, bool linear) {
    if (keys.size() == 1) return keys[0];
    const float place = progress * static_cast<float>(keys.size() - 1);
    // At progress 1 the place is the last key itself, so the pair is held one back and t becomes
    // 1.
    const std::size_t before = std::min(static_cast<std::size_t>(place), keys.size() - 2);
    const float t = place - static_cast<float>(before);
    return mix(keys[before], keys[before + 1], linear ? t : t * t * (3 - 2 * t));
}

void prefixAfter(std::string& text, std::string_view mark, const std::string& prefix) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        text.insert(at + mark.size(), prefix);
    }
}

/// One part with its file's gradients, recoloured, and with ids that no other slot uses.
std::string partSvg(const Skeleton::Part& part, const Skeleton::Skin& skin, std::size_t slot) {
    pugi::xml_document document;
    document.load_string(readAsset("art/" + part.file).c_str());
    const pugi::xml_node root = document.child("svg");
    const pugi::xml_node group = root.find_child_by_attribute("id", part.group.c_str());
    if (!group) throw std::runtime_error(fmt::format("no group {} in {}", part.group, part.file));

    std::ostringstream out;
    // The group's fills may refer to gradients that stand outside it, so the file's definitions go
    // along.
    for (const pugi::xml_node defs : root.children("defs")) defs.print(out, "", pugi::format_raw);
    group.print(out, "", pugi::format_raw);
    std::string svg = std::move(out).str();

    constexpr std::size_t kColorLength = 7;
    // The search goes on behind the start of a swapped colour, so a palette can exchange two
    // colours without swapping them back.
    for (std::size_t at = svg.find('#'); at != std::string::npos; at = svg.find('#', at + 1)) {
        const auto swap = skin.palette.find(std::string_view(svg).substr(at, kColorLength));
        if (swap != skin.palette.end()) svg.replace(at, kColorLength, swap->second);
    }
    // Parts from one file carry the same ids, which would clash in the joint SVG. In slot 3,
    // id="a" becomes id="s3-a" and url(#a) becomes url(#s3-a).
    const std::string prefix = fmt::format("s{}-", slot);
    for (const std::string_view mark : {" id=\"", "url(#", "href=\"#"}) prefixAfter(svg, mark, prefix);
    return svg;
}

}  // namespace

// Half a second gives 12 frames, three seconds give 24. The minimum of 2 also keeps the divisor
// for a pose that does not loop above zero.
int Skeleton::Animation::frames() const {
    return std::clamp(static_cast<int>(std::lround(seconds * kFramesPerSecond)), 2, kMostFrames);
}

// With 24 frames in 1 second, 1.25 seconds is frame 30: a loop shows frame 6, any other animation
// stays on 23. A negative time counts as 0.
int Skeleton::Animation::frameAt(double elapsed) const {
    const auto frame = static_cast<std::int64_t>(std::max(elapsed, 0.0) / seconds * frames());
    return static_cast<int>(loops ? frame % frames() : std::min<std::int64_t>(frame, frames() - 1));
}

// The entry is made before it is filled, so a failing skin is logged once for each list, not at
// every call. Poses can keep pointers to the result, because map entries do not move when others
// are added.
const Skeleton::Outfit& Skeleton::outfit(const std::vector<std::string>& worn) {
    if (worn.empty()) return outfit({defaultSkin});
    const auto [entry, isNew] = outfits_.try_emplace(worn);
    Outfit& made = entry->second;
    if (!isNew) return made;

    made.key = SpriteKey(name_).value();
    made.slots.resize(slots_.size());
    for (const std::string& skinName : worn) {
        // The key takes in the names in the order worn, since a later skin covers the slots of an
        // earlier one.
        made.key = SpriteKey(made.key, skinName).value();
        // A throw ends this skin only: the slots it has filled stay, and the next skin is still
        // put on.
        try {
            const auto skin = skins.find(skinName);
            if (skin == skins.end()) throw std::runtime_error("there is no such skin");
            for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
                const auto part = skin->second.parts.find(slots_[slot].name);
                if (part == skin->second.parts.end()) continue;
                // A part without a group clears the slot, which is how a skin takes off what an
                // earlier one put there.
                made.slots[slot] = part->second.group.empty() ? "" : partSvg(part->second, skin->second, slot);
            }
        } catch (const std::exception& error) {
            log::error("rig {}, skin {}: {}", name_, skinName, error.what());
        }
    }
    return made;
}

std::string Skeleton::svg(const Pose& pose) const {
    const Animation& animation = *pose.animation;
    // A loop leaves out progress 1, which would show its start twice: 24 frames end at 23/24.
    // Other animations end at 23/23, exactly on their last key.
    const float progress =
        static_cast<float>(pose.frame) / static_cast<float>(animation.frames() - (animation.loops ? 0 : 1));
    // Mirroring maps x to width minus x, so the figure stays inside the same picture.
    const Pen figure{pose.mirrored ? Transform{{-1, 0}, {0, 1}, {size.x, 0}} : Transform{}};

    std::vector<Pen> placed;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& bone = bones_[i];
        std::array<float, ChannelCount> v = bone.rest;
        for (std::size_t channel = 0; channel < v.size(); ++channel) {
            const std::vector<float>& keys = animation.bones[i][channel];
            if (keys.empty()) continue;
            const float key = valueAt(keys, progress, animation.linear);
            // Keys are relative to the rest pose: offsets and angles add, scales and opacity
            // multiply. This relies on the order of the channels, with Scale as the first that
            // multiplies.
            v[channel] = channel >= Scale ? v[channel] * key : v[channel] + key;
        }
        // The parent must already be placed, so bones have to be listed after their parents.
        const Pen parent = bone.parent ? placed[*bone.parent] : figure;
        // Read from the right: the pivot goes to zero, the bone is scaled and turned there, then
        // moved back with its offset, then placed by its parent.
        placed.push_back({parent.transform * Transform::move(bone.pivot + Vec2{v[X], v[Y]}) *
                              Transform::rotate(v[Rotate]) * Transform::scale(Vec2{v[ScaleX], v[ScaleY]} * v[Scale]) *
                              Transform::move(-bone.pivot),
                          parent.opacity * v[Opacity]});
    }

    std::string svg = fmt::format(R"(<svg width="{}" height="{}">)", size.x, size.y);
    // Slot order is paint order: later slots cover earlier ones.
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const auto& [t, opacity] = slots_[slot].bone ? placed[*slots_[slot].bone] : figure;
        if (pose.outfit->slots[slot].empty() || opacity < 0.01f || std::abs(t.determinant()) < 1e-4f) continue;
        svg += fmt::format(R"svg(<g transform="matrix({:f} {:f} {:f} {:f} {:f} {:f})" opacity="{:f}">{}</g>)svg",
                           t.xAxis.x, t.xAxis.y, t.yAxis.x, t.yAxis.y, t.origin.x, t.origin.y, opacity,
                           pose.outfit->slots[slot]);
    }
    return svg + "</svg>";
}

void Skeleton::draw(Painter& painter, const Pen& pen, const Pose& pose) const {
    const Vec2 extent = size * pose.zoom;
    // The corner is set so that the origin falls on the pen. With width 100, origin x 30 and zoom
    // 1 it is at -30, or at -70 when mirrored.
    const Vec2 corner = -Vec2{pose.mirrored ? size.x - origin.x : origin.x, origin.y} * pose.zoom;
    if (!painter.reaches(pen.transform.bounds({corner.x, corner.y, extent.x, extent.y}))) return;

    // Whatever changes the pixels of a pose must be part of this key, or one look would be drawn
    // in place of another.
    const auto keyOf = [&](int frame) {
        return SpriteKey(pose.outfit->key, pose.animation->name, frame, pose.zoom, int{pose.mirrored},
                         int{pose.glowing});
    };
    const Painter::Sprite* sprite = painter.find(keyOf(pose.frame));
    if (!sprite && !painter.mayRasterisePose()) {
        const int frames = pose.animation->frames();
        // Looks backwards and wraps: from frame 1 of 24 it tries 0, 23, 22 and so on. If none is
        // cached, the pose is rasterised despite the ration.
        for (int back = 1; back < frames && !sprite; ++back) {
            sprite = painter.find(keyOf((pose.frame + frames - back) % frames));
        }
    }
    if (!sprite) {
        sprite = &painter.sprite(keyOf(pose.frame), [&] {
            Raster raster = Raster::fromSvg(svg(pose), painter.toPixels(extent.x), painter.toPixels(extent.y));
            raster.trim();
            if (pose.glowing) raster.lighten(kGlow, kGlowAmount);
            return raster;
        });
    }
    painter.draw(pen, corner, *sprite);
}

}  // namespace ew

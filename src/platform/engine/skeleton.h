#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/geometry.h"

namespace ew {

class Painter;
struct Pen;

/// What a rig file says (see assets/README.md), shared by every figure made from it.
///
/// A pose is drawn by writing the worn parts, each under its bone's transform, into one SVG, which is rasterised and
/// cached. An animation is thus a flip book that fills as it is played, and a figure costs one copy a frame.
class Skeleton {
public:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    enum Channel { X, Y, Rotate, Scale, ScaleX, ScaleY, Opacity, ChannelCount };
    using Keys = std::array<std::vector<float>, ChannelCount>;

    struct Animation {
        std::string name;
        float seconds = 1;
        bool loops = true;
        bool linear = false;
        std::vector<Keys> bones;

        int frames() const;
        int frameAt(double elapsed) const;
    };

    struct Part {
        std::string file;
        std::string group;
    };

    struct Skin {
        std::string title;
        ByName<Part> parts;
        ByName<std::string> palette;
    };

    /// Skins worn together: the SVG of each slot.
    struct Outfit {
        std::uint64_t key = 0;
        std::vector<std::string> slots;
    };

    struct Pose {
        const Outfit* outfit = nullptr;
        const Animation* animation = nullptr;
        int frame = 0;
        float zoom = 1;
        bool mirrored = false;
        bool glowing = false;
    };

    /// Throws when the file is missing or malformed.
    explicit Skeleton(std::string_view name);

    Vec2 size;
    Vec2 origin;
    Vec2 head;
    std::string defaultSkin;
    ByName<Skin> skins;
    ByName<Animation> animations;
    const Animation* rest = nullptr;
    ByName<const Animation*> bools;
    ByName<const Animation*> triggers;

    /// No skins means the default one. A skin or part that does not exist is logged as an error and left out.
    const Outfit& outfit(const std::vector<std::string>& worn);

    /// Draws the pose with its origin at the pen. While new poses are rationed, the nearest earlier frame that is
    /// cached stands in for it.
    void draw(Painter& painter, const Pen& pen, const Pose& pose) const;
    std::string svg(const Pose& pose) const;

private:
    friend class SkeletonReader;

    struct Bone {
        std::string name;
        std::optional<std::size_t> parent;
        Vec2 pivot;
        std::array<float, ChannelCount> rest;
    };

    struct Slot {
        std::string name;
        std::optional<std::size_t> bone;
    };

    std::string name_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::map<std::vector<std::string>, Outfit> outfits_;
};

}  // namespace ew

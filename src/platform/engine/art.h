#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/geometry.h"

namespace ew {

class Painter;
class Skeleton;
struct Pen;

/// A band of light across a picture.
struct Shine {
    Color color;
    float location = 0;  ///< 0 to 1, from left to right; at either end it is out of sight.
};

/// The pictures under `assets/art` and the rigs under `assets/rigs`, each read when it is first asked for. A name
/// that does not exist is logged as an error once and draws nothing.
class Art {
public:
    Art();
    ~Art();

    /// The picture's own size; zero when there is no such picture.
    Vec2 size(std::string_view picture);
    /// Draws it as large as fits `box`, centred.
    void draw(Painter& painter, const Pen& pen, std::string_view picture, const Rect& box, Color tint = kWhite,
              std::optional<Shine> shine = {});
    /// Draws it over all of `box`, stretching only what lies more than `border` inside its edges.
    void drawSliced(Painter& painter, const Pen& pen, std::string_view picture, const Rect& box, float border,
                    Color tint);

    /// Null when there is no such rig, or it is malformed.
    Skeleton* rig(std::string_view name);

private:
    std::map<std::string, Vec2, std::less<>> sizes_;
    std::map<std::string, std::unique_ptr<Skeleton>, std::less<>> rigs_;
};

}  // namespace ew

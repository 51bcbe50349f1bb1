#pragma once

#include "platform/engine/geometry.h"

namespace ew {

/// The size of a stage's picture, whose middle is the field's centre.
inline constexpr Vec2 kStagePicture{1080, 1620};
inline constexpr float kUnitsPerMetre = 90;

/// From the field's world units to the stage's picture.
constexpr Vec2 onPicture(Vec2 world) {
    return kStagePicture / 2 + world * Vec2{kUnitsPerMetre, -kUnitsPerMetre};
}

}  // namespace ew

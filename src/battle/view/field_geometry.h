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

/// Nothing keeps the magician out of a boss, and she often stands in its very middle. This is how far to the side she
/// is drawn, so that both can be seen. Both places are on the stage's picture.
inline float stepAside(Vec2 magician, Vec2 boss) {
    constexpr Vec2 kBossRoom{235, 330};
    constexpr float kEdge = 70;
    const Vec2 gap = magician - boss;
    const float depth = gap.y / kBossRoom.y;
    const float reach = kBossRoom.x * std::sqrt(std::max(0.f, 1 - depth * depth));
    if (std::abs(gap.x) >= reach) return 0;
    const bool roomLeft = boss.x - kBossRoom.x >= kEdge;
    const bool roomRight = boss.x + kBossRoom.x <= kStagePicture.x - kEdge;
    return ((gap.x > 0 && roomRight) || !roomLeft ? reach : -reach) - gap.x;
}

}  // namespace ew

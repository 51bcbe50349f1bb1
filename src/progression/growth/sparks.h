#pragma once

#include "app/kit/theme.h"
#include "platform/engine/effects.h"
#include "platform/engine/make.h"

namespace ew {

/// The burst that celebrates a level gained, from the middle of its parent.
inline Make<Particles> levelUpSparks() {
    return make<Particles>(ParticleStyle{.picture = "effects/sparkle", .tint = theme::gold, .size = 30, .speed = 220})
        .size(0)
        .at(anchor::centre);
}

}  // namespace ew

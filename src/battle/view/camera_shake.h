#pragma once

#include "platform/engine/random.h"

namespace ew {

/// The camera's offset from its place while it shakes. It swings less sideways than up and down.
class CameraShake {
public:
    void ShakeCamera(float shakePwr, float shakeDur) {
        shakeAmount = shakePwr;
        shakeTimer = shakeDur;
    }

    /// For a frame of that length.
    Vec2 advance(float seconds) {
        if (shakeTimer < 0) return {};
        shakeTimer -= seconds;
        return random_.insideUnitCircle() * Vec2{shakeAmount * 0.3f, shakeAmount};
    }

private:
    float shakeTimer = -1;
    float shakeAmount = 0;
    Random random_{0};
};

}  // namespace ew

#pragma once

#include <cstdint>

#include "platform/engine/geometry.h"

namespace ew {

/// A seeded source that gives the same numbers on every machine, which the standard distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// Uniform in [min, max): the upper end is never drawn. An empty range gives `min`.
    int range(int min, int max) {
        if (max <= min) return min;
        return static_cast<int>(min + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(0LL + max - min)));
    }

    /// Uniform in [min, max], both ends included.
    float range(float min, float max) {
        constexpr double kLargest = (1 << 24) - 1;
        return static_cast<float>(min + (double{max} - min) * (static_cast<double>(next() >> 40) / kLargest));
    }

    Vec2 insideUnitCircle() {
        while (true) {
            const Vec2 point{range(-1.f, 1.f), range(-1.f, 1.f)};
            if (point.squaredLength() <= 1) return point;
        }
    }

    /// SplitMix64.
    std::uint64_t next() {
        std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

}  // namespace ew

#pragma once

#include <string_view>
#include <vector>

#include "record/numbers.h"

namespace ew {

inline constexpr int kLevelCap = 5000;

/// The total experience at which each level is left.
class XpCurve {
public:
    /// The curve of assets/data/xp_curve.txt.
    XpCurve();
    /// Lines of "level total", from level 1 to the cap; between two of them the total follows a power of the level.
    explicit XpCurve(std::string_view points);

    /// Level 0 gives 0.
    float XP(int level) const { return totals_.at(level); }
    const BigInt& threshold(int level) const { return thresholds_.at(level); }
    int GetLevel(const BigInt& xp) const;
    /// How much of the level is still to go, 0 to 100.
    float percentLeft(int level, const BigInt& xp) const;

private:
    std::vector<float> totals_{0};
    std::vector<BigInt> thresholds_;
};

}  // namespace ew

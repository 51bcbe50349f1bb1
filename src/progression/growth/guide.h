#pragma once

// The guide: a fixed chain of missions, claimed one at a time.

#include <optional>
#include <string>

#include "record/rewards.h"

namespace ew {

inline constexpr int kGuideSteps = 100;
inline constexpr int kGuideRuby = 150;

struct GuideMissionStep {
    std::string title;
    BigInt current;
    BigInt target;

    bool met() const { return current >= target; }
};

/// The mission that the player stands at; nothing outside the chain.
std::optional<GuideMissionStep> guideMission(const PlayerRecord& record);

/// Moves on from a mission that is met and gives its reward, which the caller grants in the same frame.
std::optional<RewardCode> claimGuideMission(PlayerRecord& record);

}  // namespace ew

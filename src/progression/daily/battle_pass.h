#pragma once

#include "record/rewards.h"

namespace ew {

/// Both are open to every player.
EW_NAMED_ENUM(PassTrack, Free, Premium)

inline constexpr int kPassTiers = 50;
inline constexpr int kPointsPerTier = 5;
/// What any tier of a track pays.
inline constexpr EnumArray<PassTrack, int> kPassRuby{{2500, 5000}};

enum class PassReward { Locked, Claimable, Claimed };

int unlockedTiers(const PlayerRecord& record);
PassReward passReward(const PlayerRecord& record, PassTrack track, int tier);
/// Marks the tier and gives the codes to grant; none unless it is claimable.
[[nodiscard]] std::vector<RewardCode> claimPass(PlayerRecord& record, PassTrack track, int tier);

}  // namespace ew

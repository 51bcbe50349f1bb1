#pragma once

// What the one-off gifts are worth.

#include <optional>
#include <string_view>
#include <vector>

#include "record/rewards.h"

namespace ew {

std::vector<RewardCode> welcomeGift();
/// For all 30 days of the previous season's board.
std::vector<RewardCode> previousSeasonBonus();

struct IdleReward {
    BigInt gold;
    BigInt experience;
};

IdleReward idleReward(int awayMinutes, Map bestmap);

/// The codes of a coupon's value, "ruby,1000/coin,5000000". Nothing when it is empty or any item is malformed.
std::optional<std::vector<RewardCode>> couponRewards(std::string_view value);

}  // namespace ew

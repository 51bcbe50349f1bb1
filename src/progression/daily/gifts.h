#pragma once

// The one-off gifts: what they are worth, and their claims. A claim that is refused pays and writes nothing.

#include <optional>
#include <string_view>
#include <vector>

#include "record/rewards.h"

namespace ew {

class RecordSaver;
struct RunState;

std::vector<RewardCode> welcomeGift();
/// For all 30 days of the previous season's board.
std::vector<RewardCode> previousSeasonBonus();

struct IdleReward {
    BigInt gold;
    BigInt experience;
};

IdleReward idleReward(int awayMinutes, Map bestmap);

/// Pays the welcome gift once for each account, and saves it at once with its mark. Gives what it paid, or nothing once
/// it is claimed.
std::optional<Granted> claimWelcomeGift(Balances& balances, RecordSaver& saver);
/// Pays the time away at the best round reached, without tiles. The caller saves in the same frame, which also marks
/// the time away as paid.
IdleReward payIdleReward(Balances& balances, int awayMinutes);
/// Pays the bonus of a full board of the previous season, once it was found at loading, and saves it at once with the
/// mark that keeps it from being paid again. Gives what it paid, or nothing when it is not owed.
std::optional<Granted> claimPreviousSeasonBonus(Balances& balances, RecordSaver& saver, RunState& run);

/// The codes of a coupon's value, "ruby,1000/coin,5000000". Nothing when it is empty or any item is malformed.
std::optional<std::vector<RewardCode>> couponRewards(std::string_view value);

}  // namespace ew

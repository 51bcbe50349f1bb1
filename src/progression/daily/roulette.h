#pragma once

// The clover roulette's rules.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/result.h"
#include "platform/services/date_time.h"
#include "record/rewards.h"

namespace ew {

class Random;

inline constexpr int kTurnsPerDay = 100;
inline constexpr int kCloversPerTurn = 1;

struct FortuneWheelSector {
    int RewardValue = 100;  ///< A prize code of `wheelPrize`.
    int Probability = 100;
};

/// The sectors of assets/data/roulette.txt, in wheel order. A damaged file is a broken build, and throws.
std::vector<FortuneWheelSector> loadSectors();
/// Nothing for a code that is no prize.
std::optional<Reward> wheelPrize(int awardCoins, int userLevel);
/// Credits the prize of that code at the player's level, and gives what it paid.
Granted payWheelPrize(Balances& balances, int awardCoins);

/// Rolls 1 to the total weight less one, so the last sector is one short of its weight.
std::size_t drawSector(std::span<const FortuneWheelSector> sectors, Random& random);
/// How far the wheel turns, in degrees, to bring that sector under the pointer.
int sectorAngle(std::size_t sector, std::size_t sectors);

bool turnLeftToday(const PlayerRecord& record);
/// Takes the clovers and counts the turn; or fails, with the text for the player.
Result<> payForTurn(PlayerRecord& record);

/// "00:00:07", without the days; empty when no whole second of them is left.
std::string countdownText(DateTime::Ticks left);

}  // namespace ew

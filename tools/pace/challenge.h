#pragma once

#include <compare>

#include "record/balance_tables.h"
#include "record/player_record.h"

namespace ew {

/// A fight that moves the player on: the boss of a round or tier, or a dungeon's level.
struct Challenge {
    enum class Kind { Round, Promotion, GoldDungeon, XpDungeon };

    Kind kind;
    int number;

    auto operator<=>(const Challenge&) const = default;
};

/// The next of each kind, where one is left.
std::vector<Challenge> openChallenges(const PlayerRecord& record);
/// Of all its monsters together.
double hitPointsOf(const Challenge& challenge, const BalanceTables& tables);

double meanCritical(const PlayerRecord& record);
/// About what the player deals in that fight before the time is up.
double expectedDamage(const Challenge& challenge, const PlayerRecord& record);

}  // namespace ew

#pragma once

#include <array>

#include "platform/services/snapshot.h"
#include "record/map.h"
#include "record/numbers.h"

namespace ew {

/// The monsters' hit points, which the operators keep under "GameData" and the game reads at every start.
struct BalanceTables {
    EnumArray<Dungeon, std::array<BigInt, kDungeonLevels>> dungeon;
    EnumArray<MonsterVariant, BigInt> variants;
    std::array<BigInt, kRoundsPerLap> secondLap;  ///< Of rounds 130 to 258.
    std::array<BigInt, kLastTier> promotion;      ///< Of the boss that a player of that tier fights.
};

/// Each fails with the name of the first child that is missing or no number.
Result<> readDungeonMonsterHp(const Snapshot& node, BalanceTables& tables);
Result<> readMonsterHp(const Snapshot& node, BalanceTables& tables);
Result<> readPromoteMonsterHp(const Snapshot& node, BalanceTables& tables);

}  // namespace ew

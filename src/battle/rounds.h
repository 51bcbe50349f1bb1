#pragma once

// What each round and boss event puts on the field, and what a round's kills pay.

#include <optional>
#include <string>
#include <string_view>

#include "record/balance_tables.h"
#include "record/map.h"

namespace ew {

/// A rig of assets/rigs and the skin it wears; without one, the rig's own.
struct MonsterLook {
    std::string_view rig;
    std::string_view skin = {};

    bool operator==(const MonsterLook&) const = default;
};

MonsterKind kindOf(MonsterVariant variant);
MonsterLook lookOf(MonsterVariant variant);
/// The kind's first variant.
MonsterLook lookOf(MonsterKind kind);
MonsterLook lookOf(Dungeon dungeon);

struct TierBoss {
    MonsterLook look;
    std::string name;  ///< Empty where the rig's own name stands.
};

/// The promotion and ranking boss that a player of that tier meets.
TierBoss tierBoss(int tier);

/// A round places `first` and `second` in turn. In a single round they are the same.
struct RoundPlan {
    MonsterVariant first;
    MonsterVariant second;
    MonsterVariant boss;
};

RoundPlan planOf(Map round);
/// Before a round boss's multiplier.
const BigInt& hitPointsOf(const BalanceTables& tables, Map round, MonsterVariant variant, bool boss);
inline constexpr int kRoundBossFactor = 200;

/// Before the income's bonuses. A kill's experience is the round's number.
int goldPerKill(Map round);
WeaponCode weaponDropOf(Map round);

}  // namespace ew

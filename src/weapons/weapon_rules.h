#pragma once

// What can be done with the weapons of a record: composing them up the ladder, and upgrading them with stones.

#include <limits>
#include <optional>
#include <string>

#include "record/balances.h"

namespace ew {

inline constexpr int kCopiesPerComposition = 5;

/// What the weapon composes into; the last of the ladder has nothing.
std::optional<WeaponCode> nextWeapon(WeaponCode weapon);

/// Turns five copies into one of the next weapon and unlocks that, as often as the copies allow and at most
/// `mostSteps` times. Gives the steps made, each of which counts for the weapon quests.
int compose(PlayerRecord& record, WeaponCode weapon, int mostSteps = std::numeric_limits<int>::max());

/// The stones for the step from `level` to the next; nothing at the top level.
std::optional<int> upgradeCost(int level);

enum class WeaponUpgradeOutcome { Upgraded, Locked, TopLevel, TooFewStones };

/// Pays for one level and counts it for the weapon quests. A refusal changes nothing.
WeaponUpgradeOutcome upgradeWeapon(Balances& balances, WeaponCode weapon);

/// What the weapon adds to the attack at that level, as the player reads it.
std::string equipEffectLine(WeaponCode weapon, int level);
std::string haveEffectLine(WeaponCode weapon, int level);

}  // namespace ew

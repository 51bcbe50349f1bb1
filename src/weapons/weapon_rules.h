#pragma once

// What can be done with the weapons of a record: composing them up the ladder, upgrading them with stones, and
// equipping them; and which costume is worn.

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

/// Puts the weapon in the magician's hand, unless it is locked. Gives whether it did.
bool equipWeapon(PlayerRecord& record, WeaponCode weapon);

/// Puts a costume on, owned or not; without one, takes it off.
void wearCostume(PlayerRecord& record, std::optional<CostumeCode> costume);
bool wears(const PlayerRecord& record, std::optional<CostumeCode> costume);

}  // namespace ew

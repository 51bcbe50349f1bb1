#pragma once

// What gold and relic copies buy. A refused step changes nothing.

#include "record/balances.h"

namespace ew {

class Random;

enum class UpgradeOutcome {
    Raised,
    Missed,  ///< A relic's copy is spent and its level stays.
    NoGold,
    NoCopies,
    AtCap,
    Locked,
};

/// The gold for the step from `level`. `whatsystem` is 1 for base power, or a critical's multiplier.
BigInt nextUpgradeCost(const BigInt& level, int whatsystem);

BigInt basePowerCost(const PlayerRecord& record);
UpgradeOutcome upgradeBasePower(Balances& balances);

inline constexpr float kCriticalStep = 0.1f;

bool criticalAtCap(const PlayerRecord& record, Critical critical);
/// A chance can be raised only once that of the next lower multiplier is 100 %.
bool criticalUnlocked(const PlayerRecord& record, Critical critical);
BigInt criticalCost(const PlayerRecord& record, Critical critical);
UpgradeOutcome upgradeCritical(Balances& balances, Critical critical);

/// The damage table's figure. It leaves out the kill counts, the attack relic and the tier, which a real hit has.
BigInt tableDamage(const PlayerRecord& record, double weaponFactor, int multiplier);

/// The chance, in percent, that enhancing a relic of that level succeeds.
float CalculatePercentage(int level);
/// Spends one copy, whatever comes of it.
UpgradeOutcome enhanceRelic(Leveled& relic, Random& random);

}  // namespace ew

/*
 * Prices and applies the steps of base power, criticals and relics on a player's record. A gold
 * step returns a refusal before anything is taken, then pays the cost of the level still held, and
 * raises the level or chance last. The criticals share one long price curve, so a critical's cost
 * depends on its place in the enum as well as on its chance. Relics spend copies instead, and a
 * random draw decides the outcome.
 */
#include "progression/growth/upgrades.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"

namespace ew {
namespace {

constexpr int kBasePowerRow = 1;
constexpr int kStepsPerCritical = 1000;
constexpr float kFullChance = 100;
constexpr long kUnaffordable = 99'999'999'999;

BigInt costCurve(const BigInt& level, const BigInt& multiplier, int base) {
    if (level <= 1) return base;
    if (level % 2 == 0) return base + multiplier * ((level + 2) * (level + 2) / 2);
    const BigInt next = level + 1;
    return base + multiplier * (next * next / 2) + next / 2 + multiplier * next;
}

// A balance equal to the cost is enough. This is the test that delCoin leaves to its caller.
bool pay(Balances& balances, const BigInt& cost) {
    if (balances.record().usercoin < cost) return false;
    balances.delCoin(cost);
    return true;
}

}  // namespace

BigInt nextUpgradeCost(const BigInt& level, int whatsystem) {
    // The level is its own multiplier, so the cost grows roughly with its cube: 100 at level 1,
    // 116 at 2, 138 at 3.
    if (whatsystem == kBasePowerRow) return costCurve(level, level, 100);
    // x4 at 0 % is level 1000 of the curve with multiplier 400: 1000 + 400 * (1002 * 1002 / 2) =
    // 200,801,800.
    for (const Critical critical : allOf<Critical>) {
        // Each critical goes on along the curve from where the one before it ended.
        if (multiplierOf(critical) == whatsystem)
            return costCurve(level + kStepsPerCritical * indexOf(critical), 100 * whatsystem, 1000);
    }
    return kUnaffordable;
}

BigInt basePowerCost(const PlayerRecord& record) {
    return nextUpgradeCost(record.playerBasePowerLevel, kBasePowerRow);
}

UpgradeOutcome upgradeBasePower(Balances& balances) {
    PlayerRecord& record = balances.record();
    if (!pay(balances, basePowerCost(record))) return UpgradeOutcome::NoGold;
    ++record.playerBasePowerLevel;
    return UpgradeOutcome::Raised;
}

bool criticalAtCap(const PlayerRecord& record, Critical critical) {
    return record.criticalPercent[critical] >= kFullChance;
}

bool criticalUnlocked(const PlayerRecord& record, Critical critical) {
    // Testing x2 first keeps the index below from going under 0.
    return critical == Critical::x2 || criticalAtCap(record, allOf<Critical>[indexOf(critical) - 1]);
}

BigInt criticalCost(const PlayerRecord& record, Critical critical) {
    // Tenths of a percent are the steps: 12.3 % is step 123. The clamp keeps an out-of-range
    // chance on this critical's own stretch.
    const float steps = std::clamp(record.criticalPercent[critical], 0.f, kFullChance) * 10;
    return nextUpgradeCost(static_cast<int>(steps), multiplierOf(critical));
}

UpgradeOutcome upgradeCritical(Balances& balances, Critical critical) {
    PlayerRecord& record = balances.record();
    if (!criticalUnlocked(record, critical)) return UpgradeOutcome::Locked;
    if (criticalAtCap(record, critical)) return UpgradeOutcome::AtCap;
    if (!pay(balances, criticalCost(record, critical))) return UpgradeOutcome::NoGold;

    // Rounded at every step, so that a thousand of them end on exactly 100.
    float& chance = record.criticalPercent[critical];
    // criticalAtCap and the truncation in criticalCost both rely on chances without accumulated
    // error.
    chance = static_cast<float>(std::nearbyint(double{chance + kCriticalStep} * 10) / 10);
    return UpgradeOutcome::Raised;
}

BigInt tableDamage(const PlayerRecord& record, double weaponFactor, int multiplier) {
    // The factor loses its fraction before the 1 is added: power 10, factor 2.7, x4 and user level
    // 5 give 10 * 3 * 4 * 5 = 600.
    return record.playerBasePowerLevel * (BigInt(weaponFactor) + 1) * multiplier * record.userLevel;
}

float CalculatePercentage(int level) {
    // Levels 1 to 10 give 100 %, 11 to 20 give 97.5 %, and from 401 on the floor of 1 % holds.
    const int tens = (level - 1) / 10;
    return std::max(1.f, kFullChance - 2.5f * static_cast<float>(tens));
}

UpgradeOutcome enhanceRelic(Leveled& relic, Random& random) {
    if (relic.count <= 0) return UpgradeOutcome::NoCopies;
    --relic.count;
    // A draw equal to the chance still succeeds: at 97.5, 97.5 raises and 98 misses.
    if (random.range(0.f, kFullChance) > CalculatePercentage(relic.level)) return UpgradeOutcome::Missed;
    addSaturating(relic.level, 1);
    return UpgradeOutcome::Raised;
}

}  // namespace ew

/*
 * Turns experience into levels; the total is compared with each threshold and not reduced, so one
 * gain can raise several levels.
 */
#include "record/balances.h"

#include "platform/engine/log.h"

namespace ew {

void Balances::addXp(const BigInt& value) {
    if (record_.userLevel >= kLevelCap) return;
    record_.userXP += value;
    xpReload();
}

void Balances::xpReload() {
    while (record_.userLevel < kLevelCap && record_.userXP >= curve_.threshold(record_.userLevel)) {
        // Sent before the increment, so the record still holds the level being left.
        if (!onStartLoading) leveledUp(record_.userLevel);
        ++record_.userLevel;
    }
    if (record_.userLevel >= kLevelCap) log::debug("만렙");
}

}  // namespace ew

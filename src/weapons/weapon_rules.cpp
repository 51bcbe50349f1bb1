/*
 * Holds the rules for weapons and costumes as free functions over the player's record, apart from
 * any window. The functions that can refuse check first and write afterwards, and their return
 * value tells the caller what happened. Choices of weapon and costume are stored as names, so that
 * `look.cpp` can look them up again.
 */
#include "weapons/weapon_rules.h"

#include <algorithm>

namespace ew {
namespace {

std::string percentAt(double factor, int level) {
    // Level 0 already gives the whole factor, and each level adds it once more: 0.1 at level 3 is
    // 10 + 30, so 40%.
    return generalText(factor * 100 + factor * 100 * level) + "%";
}

// Writing and comparing both go through here, so "no costume" has one spelling. A stored name that
// is unknown therefore matches no costume and not the empty choice either.
std::string_view storedName(std::optional<CostumeCode> costume) {
    return costume ? nameOf(*costume) : kNoCostume;
}

}  // namespace

std::optional<WeaponCode> nextWeapon(WeaponCode weapon) {
    if (weapon == allOf<WeaponCode>.back()) return std::nullopt;
    return allOf<WeaponCode>[indexOf(weapon) + 1];
}

int compose(PlayerRecord& record, WeaponCode weapon, int mostSteps) {
    const std::optional<WeaponCode> produced = nextWeapon(weapon);
    // Whole division leaves the remainder with the weapon: 12 copies give 2 steps and keep 2, or
    // with `mostSteps` 1 give one step and keep 7.
    const int steps = std::min(record.weapons[weapon].VALUE / kCopiesPerComposition, mostSteps);
    if (!produced || steps <= 0) return 0;
    countQuest(record, QuestKey::WeaponUpgrade, steps);
    record.weapons[weapon].VALUE -= steps * kCopiesPerComposition;
    addWeapons(record, *produced, steps);
    record.weapons[*produced].UNLOCKED = true;
    return steps;
}

std::optional<int> upgradeCost(int level) {
    if (level >= kTopWeaponLevel) return std::nullopt;
    return 10 * level + 10;
}

WeaponUpgradeOutcome upgradeWeapon(Balances& balances, WeaponCode weapon) {
    PlayerRecord& record = balances.record();
    WeaponRecord& held = record.weapons[weapon];
    // Level 0 costs 10 stones and level 4 costs 50.
    const std::optional<int> cost = upgradeCost(held.level());
    if (!held.UNLOCKED) return WeaponUpgradeOutcome::Locked;
    if (!cost) return WeaponUpgradeOutcome::TopLevel;
    if (record.userUpgradeStone < *cost) return WeaponUpgradeOutcome::TooFewStones;
    countQuest(record, QuestKey::WeaponUpgrade);
    balances.delUpgradeStone(*cost);
    // Counted from `level()`, the same reading that set the price, and not from the raw field.
    held.UPGRADE = held.level() + 1;
    return WeaponUpgradeOutcome::Upgraded;
}

std::string equipEffectLine(WeaponCode weapon, int level) {
    return "장착효과 : +공격력" + percentAt(EquipEffect(weapon), level);
}

std::string haveEffectLine(WeaponCode weapon, int level) {
    return "보유효과 : +공격력" + percentAt(HaveEffect(weapon), level);
}

bool equipWeapon(PlayerRecord& record, WeaponCode weapon) {
    if (!record.weapons[weapon].UNLOCKED) return false;
    record.nowequip = nameOf(weapon);
    return true;
}

void wearCostume(PlayerRecord& record, std::optional<CostumeCode> costume) {
    record.nowSkin = storedName(costume);
}

bool wears(const PlayerRecord& record, std::optional<CostumeCode> costume) {
    return record.nowSkin == storedName(costume);
}

}  // namespace ew

/*
 * Turns a player record into the damage of one hit and sets the pace and strength of attacks and
 * skills. DoAttack runs the chain: weaponFactor sums the weapons, rollCritical picks a multiplier,
 * and damageOf joins both with the record's kills, levels, relic and tier. paceOf, bandOf and
 * skillDamage stand apart from that chain and work from their arguments alone.
 */
#include "battle/damage.h"

namespace ew {

double weaponFactor(const PlayerRecord& record) {
    double factor = 0;
    for (const WeaponCode code : allOf<WeaponCode>) {
        const WeaponRecord& weapon = record.weapons[code];
        if (!weapon.UNLOCKED) continue;
        factor += HaveEffect(code) + HaveEffect(code) * weapon.level();
        if (record.nowequip == nameOf(code)) factor += EquipEffect(code) + EquipEffect(code) * weapon.level();
    }
    return factor;
}

int rollCritical(const PlayerRecord& record, Random& random) {
    for (auto critical = allOf<Critical>.rbegin(); critical != allOf<Critical>.rend(); ++critical) {
        if (random.range(0.f, 101.f) <= record.criticalPercent[*critical]) return multiplierOf(*critical);
    }
    return 1;
}

BigInt damageOf(const PlayerRecord& record, double weapons, int multiplier) {
    int killSteps = 0;
    // Divided per monster kind, so the remainders of different kinds never add up to a step.
    for (const int kills : record.monsterCounts) killSteps += kills / kKillStep;

    // With 50 from weapons and 3 steps this is 50 + 50 * 4 * 0.01 = 52; the 1 added next keeps a
    // hit above zero without weapons.
    BigInt damage(weapons + weapons * (killSteps + 1) * 0.01);
    damage += 1;
    damage *= record.playerBasePowerLevel;
    damage *= multiplier * record.userLevel;
    const auto relicSteps = static_cast<float>(record.relics[RelicCode::relicsAttackPower].level - 1L);
    // Each level above the first adds a tenth of a percent: level 11 gives 100 / 10000, so 5000
    // becomes 5050.
    damage += damage * static_cast<long>(relicSteps * 0.1f * 100) / 10000;
    damage *= clampedTier(record.userPromotion);
    return damage;
}

Hit DamageRoll::DoAttack(bool noCritical) {
    allWeaponDamage = weaponFactor(record_);
    const int multiplier = noCritical ? 1 : rollCritical(record_, random_);
    return {damageOf(record_, allWeaponDamage, multiplier), multiplier};
}

DragonPace paceOf(int tier) {
    constexpr std::array<DragonPace, 6> kPaces{{{2, 0.5f}, {4, 0.45f}, {6, 0.4f}, {8, 0.35f}, {10, 0.3f}, {12, 0.25f}}};
    return kPaces[std::min<std::size_t>(clampedTier(tier), kPaces.size()) - 1];
}

const SkillBand& bandOf(int level) {
    static constexpr SkillBand kNoBand{1, 5, 1, 1, 1};
    static constexpr std::array<SkillBand, 5> kBands{
        {{1, 5, 1, 3, 1}, {2, 6, 2, 5, 2}, {3, 7, 3, 7, 3}, {4, 8, 4, 9, 4}, {5, 10, 5, 11, 5}}};
    // Levels 1 to 10 use the first band and 11 the second; five bands allow a MaxSkillCount of at
    // most 50.
    return level >= 1 && level <= MaxSkillCount ? kBands[(level - 1) / 10] : kNoBand;
}

BigInt skillDamage(SkillCode skill, int level, const BigInt& damage) {
    if (skill == SkillCode::skillTeleport) return damage * level / 10;
    if (skill == SkillCode::skillSlash) return damage * level * 2;
    return damage * level;
}

}  // namespace ew

/*
 * Picks weapons, relics and skills by walking a running sum of weights until it reaches a random
 * roll, and turns counts of drawn weapons into gacha levels. Weapon odds depend on that level and
 * relic odds are fixed, while skill odds are state that has to be updated as skills reach their
 * caps.
 */
#include "gacha/draws.h"

#include <algorithm>
#include <numeric>

namespace ew {
namespace {

/// The order in which a roll walks the skills.
constexpr std::array kSkillDrawOrder{SkillCode::skillFireball, SkillCode::skillFirewall, SkillCode::skillRounded,
                                     SkillCode::skillSlash, SkillCode::skillTeleport};

/// The first place at which the running sum reaches the roll. The sum is a float on purpose: the odds at a table's
/// end depend on its rounding.
std::optional<std::size_t> placeOf(float roll, std::span<const float> weights) {
    // With weights 20, 30 and 50, a roll of 50 stops at the second place, since an equal sum
    // counts, and 51 goes on to the third.
    float sum = 0;
    for (std::size_t place = 0; place < weights.size(); ++place) {
        sum += weights[place];
        if (sum >= roll) return place;
    }
    return std::nullopt;
}

}  // namespace

WeaponCode weaponAt(int level, float roll) {
    const WeaponTable* table = weaponTable(level);
    const std::optional<std::size_t> place = table ? placeOf(roll, *table) : std::nullopt;
    // The place in the table is used as the place in the ladder, so both must keep the same order.
    return place ? kDrawnWeapons[*place] : WeaponCode::normalCane;
}

RelicCode relicAt(float roll) {
    std::array<float, countOf<RelicCode>> relics{};
    relics.fill(kRelicPercent);
    const std::optional<std::size_t> place = placeOf(roll, relics);
    return place ? allOf<RelicCode>[*place] : RelicCode::relicsAttackPower;
}

WeaponCode DrawItem(int level, Random& random) {
    return weaponAt(level, random.range(0.f, 100.f));
}

RelicCode DrawRelics(Random& random) {
    return relicAt(random.range(0.f, 100.f));
}

std::optional<int> gachaThreshold(int level) {
    if (level >= kTopGachaLevel) return std::nullopt;
    // Level 1 needs 1000 weapons, level 2 needs 2000 and level 3 needs 4000.
    return level <= 1 ? 1000 : 2000 * (level - 1);
}

void ReloadLevel(PlayerRecord& record) {
    // Each level is paid out of the count: 3500 weapons at level 1 leave 2500 at level 2, then 500
    // at level 3. At the top level the count is left as it is.
    while (const std::optional<int> threshold = gachaThreshold(record.userWeaponGachaLevel)) {
        if (record.userWeaponGachaCount < *threshold) return;
        record.userWeaponGachaCount -= *threshold;
        ++record.userWeaponGachaLevel;
    }
}

bool allSkillsAtCap(const PlayerRecord& record) {
    return std::ranges::all_of(allOf<SkillCode>, [&](SkillCode skill) { return skillAtCap(record, skill); });
}

SkillShares::SkillShares() {
    skillProbabilities.items.fill(100.f / countOf<SkillCode>);
}

void SkillShares::UpdateProbabilities(const PlayerRecord& record) {
    const auto belowCap = [&](SkillCode skill) { return !skillAtCap(record, skill); };
    const auto sharing = static_cast<float>(std::ranges::count_if(allOf<SkillCode>, belowCap));
    // Four skills below their cap get 25 each. With none below it the division is never reached,
    // and every share is 0.
    for (const SkillCode skill : allOf<SkillCode>) skillProbabilities[skill] = belowCap(skill) ? 100 / sharing : 0;
}

std::optional<SkillCode> SkillShares::DrawSkill(const PlayerRecord& record, Random& random) {
    std::vector<SkillCode> availableSkills;
    for (const SkillCode skill : kSkillDrawOrder) {
        if (share(skill) > 0) availableSkills.push_back(skill);
    }
    if (availableSkills.empty()) return std::nullopt;
    const SkillCode drawn = SelectSkillBasedOnProbability(availableSkills, random);
    UpdateProbabilities(record);
    return drawn;
}

SkillCode SkillShares::SelectSkillBasedOnProbability(const std::vector<SkillCode>& availableSkills,
                                                     Random& random) const {
    std::vector<float> weights;
    for (const SkillCode skill : availableSkills) weights.push_back(share(skill) / 100);
    const float roll = random.range(0.f, std::accumulate(weights.begin(), weights.end(), 0.f));
    // The list must not be empty, or the fallback index would wrap around; DrawSkill returns
    // before that.
    return availableSkills[placeOf(roll, weights).value_or(availableSkills.size() - 1)];
}

}  // namespace ew

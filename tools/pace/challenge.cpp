/*
 * Works out which fights are next for a player and weighs the damage they can deal against the hit
 * points they face. Both sides come from the record and the balance tables alone, with nothing
 * kept between calls. The damage side multiplies the damage of one roll by a count of rolls, in
 * which the dragon's are weighted by the mean critical and the skills' are not.
 */
#include "pace/challenge.h"

#include "battle/damage.h"
#include "battle/rounds.h"

namespace ew {
namespace {

using Kind = Challenge::Kind;

/// The hits that the skills land on one monster in 30 s, each in rolls of the damage.
double skillRolls(const PlayerRecord& record) {
    // The level is a factor in each term, so a skill at level 0 adds nothing.
    const auto level = [&](SkillCode skill) { return record.skills[skill].level; };
    return 5 * bandOf(level(SkillCode::skillFireball)).fireballs * level(SkillCode::skillFireball) +
           2 * bandOf(level(SkillCode::skillSlash)).slashHits * level(SkillCode::skillSlash) +
           level(SkillCode::skillRounded);
}

}  // namespace

// The order matters: pickFight takes the first entry that it may and dares to fight, so promotions
// go before rounds and dungeons.
std::vector<Challenge> openChallenges(const PlayerRecord& record) {
    std::vector<Challenge> open;
    const auto add = [&](Kind kind, int next, int last) {
        // A kind with nothing left is omitted: a dungeon at bestLevel kDungeonLevels would need
        // one level more.
        if (next <= last) open.push_back({kind, next});
    };
    add(Kind::Promotion, record.userPromotion, kLastTier - 1);
    add(Kind::Round, record.bestmap, kLastRound - 1);
    add(Kind::GoldDungeon, record.dungeons[Dungeon::Gold].bestLevel + 1, kDungeonLevels);
    add(Kind::XpDungeon, record.dungeons[Dungeon::Xp].bestLevel + 1, kDungeonLevels);
    return open;
}

// Numbers count from 1 and the tables from 0, hence the `- 1`. A dungeon's entry is for one
// monster and level n counts n of them, so an entry of 100 at level 3 gives 300.
double hitPointsOf(const Challenge& challenge, const BalanceTables& tables) {
    const auto [kind, number] = challenge;
    if (kind == Kind::Round) return hitPointsOf(tables, number, planOf(number).boss, true).get_d() * kRoundBossFactor;
    if (kind == Kind::Promotion) return tables.promotion[number - 1].get_d();
    return tables.dungeon[kind == Kind::GoldDungeon ? Dungeon::Gold : Dungeon::Xp][number - 1].get_d() * number;
}

// Each critical takes its chance of the whole and leaves the rest to the mean of those before it.
// With chances of 0.5 and 0.5 and multipliers of 2 and 4, the mean goes from 1 to 1.5 and then to
// 2.75.
double meanCritical(const PlayerRecord& record) {
    double mean = 1;
    for (const Critical critical : allOf<Critical>) {
        const double chance = record.criticalPercent[critical] / 101;
        mean = chance * multiplierOf(critical) + (1 - chance) * mean;
    }
    return mean;
}

double expectedDamage(const Challenge& challenge, const PlayerRecord& record) {
    // A dungeon's monsters stand apart, so much of its time goes on walking.
    const bool dungeon = challenge.kind == Kind::GoldDungeon || challenge.kind == Kind::XpDungeon;
    const double seconds = dungeon ? 20 : 28;
    // For example, 28 s at a cool-down of 0.5 s with a mean critical of 1.5 make 84 rolls.
    const double dragonRolls = seconds / paceOf(record.userPromotion).damageCoolDown * meanCritical(record);
    return damageOf(record, weaponFactor(record), 1).get_d() * (dragonRolls + skillRolls(record));
}

}  // namespace ew

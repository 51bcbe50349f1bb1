/*
 * Pins down the arithmetic and order of the battle rules with small records built by hand. Most
 * tests are tables of input and expected result, chosen at the points where rounding, clamping or
 * an exception to the rule shows. The skill bar has its own fixture, which moves a scheduler
 * forward by fixed steps and notes each cast, so no real time passes.
 */
#include <gmock/gmock.h>

#include <limits>
#include <map>

#include "battle/damage.h"
#include "battle/equipped_skills.h"
#include "battle/income.h"
#include "battle/rounds.h"

namespace ew {
namespace {

using testing::ElementsAre;
using enum SkillCode;

PlayerRecord newPlayer() {
    PlayerRecord record;
    // One copy, level 0, unlocked.
    record.weapons[WeaponCode::normalCane] = {1, 0, true};
    record.nowequip = "normalCane";
    return record;
}

TEST(Damage, CountsUnlockedWeaponsAndTheEquippedOneOnlyWhenUnlocked) {
    PlayerRecord record = newPlayer();
    // The 0.11 is 0.1 for the equipped weapon and 0.01 for having it.
    EXPECT_DOUBLE_EQ(weaponFactor(record), 0.11);
    record.weapons[WeaponCode::rareCane] = {9, 3, false};
    record.nowequip = "rareCane";
    // The locked rare cane gives nothing although it is equipped, and the normal cane, no longer
    // in hand, keeps only its 0.01.
    EXPECT_DOUBLE_EQ(weaponFactor(record), 0.01);
    record.weapons[WeaponCode::rareCane].UNLOCKED = true;
    // Level 3 counts each effect four times. The nine copies have no part in it.
    EXPECT_DOUBLE_EQ(weaponFactor(record), 0.01 + 4 * (1.6 + 0.16));
}

TEST(Damage, TruncatesAtEachStep) {
    struct Case {
        double weapons;
        int power, multiplier, level, relic, tier, slimeKills;
        BigInt damage;
    };
    // At relic level 11, a power of 999 gives 1008, but 99 stays 99 because its gain is below one.
    // Tier 3 then gives 3024, which is 1008 * 3: the fraction was cut off before the tier
    // multiplied. The last result is beyond 64 bits, so it is written as text.
    const Case cases[] = {
        {0.11, 1, 1, 1, 1, 1, 0, 1},
        {9.95, 7, 1, 1, 1, 1, 0, 77},
        {0, 999, 1, 1, 11, 1, 0, 1008},
        {0, 99, 1, 1, 11, 1, 0, 99},
        {0, 999, 1, 1, 11, 3, 0, 3024},
        {100, 1, 1, 1, 1, 1, 299'999, 104},
        {1e9, 1'000'000, 64, 5000, 1, 18, 0, BigInt("5817600005760000000000")},
    };
    for (const Case& c : cases) {
        PlayerRecord record;
        record.playerBasePowerLevel = c.power;
        record.userLevel = c.level;
        record.relics[RelicCode::relicsAttackPower].level = c.relic;
        record.userPromotion = c.tier;
        record.monsterCounts[MonsterKind::Slime] = c.slimeKills;
        EXPECT_EQ(damageOf(record, c.weapons, c.multiplier), c.damage);
    }
}

TEST(Damage, AStoredTierOrWeaponLevelOutOfRangeCountsAsTheNearest) {
    const auto atTier = [](int tier) {
        PlayerRecord record;
        record.playerBasePowerLevel = 7;
        record.userPromotion = tier;
        const DragonPace pace = paceOf(tier);
        return std::tuple(damageOf(record, 2.5, 4), pace.maxAttackCount, pace.damageCoolDown);
    };
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    // The two extremes of `int` also catch arithmetic done before the clamp: taking 1 from
    // `kLeast` would overflow.
    for (const auto& [stored, counted] : {std::pair{0, 1}, {-3, 1}, {kLeast, 1}, {19, kLastTier}, {kMost, kLastTier}}) {
        EXPECT_EQ(atTier(stored), atTier(counted)) << stored;
    }

    const auto atLevel = [](int level) {
        PlayerRecord record = newPlayer();
        record.weapons[WeaponCode::normalCane].UPGRADE = level;
        return weaponFactor(record);
    };
    EXPECT_DOUBLE_EQ(atLevel(-5), atLevel(0));
    EXPECT_DOUBLE_EQ(atLevel(150), atLevel(kTopWeaponLevel));
}

TEST(Damage, ACertainCriticalStillFailsOnceIn101AndFallsToTheNext) {
    PlayerRecord record;
    record.criticalPercent[Critical::x64] = record.criticalPercent[Critical::x4] = 100;
    Random random(1);
    std::map<int, int> rolled;
    // Of 101,000 rolls, 100 in 101 succeed at x64, about 100,000. The 1,000 that fail try x4 with
    // the same odds, so about 990 land there and 10 fall through to 1. The spread of the first
    // count is about 32, so a tolerance of 150 leaves ample room.
    for (int i = 0; i < 101'000; ++i) ++rolled[rollCritical(record, random)];
    EXPECT_NEAR(rolled[64], 100'000, 150);
    EXPECT_NEAR(rolled[4], 990, 150);
    // The three counts make up all the rolls, so no other multiplier came up.
    EXPECT_EQ(rolled[64] + rolled[4] + rolled[1], 101'000);
}

TEST(Income, DoublesThenAddsCostumesRoundedDownAndRelicsRoundedToEven) {
    struct Case {
        Currency currency;
        int value, relicLevel, income;
    };
    // Coins: 1000 doubles to 2000 and the costumes make it 3600, or 1.8 times; 3 doubles to 6, and
    // 10.8 is cut to 10. Relic level 11 adds 2%, giving 3672. Experience at relic level 126 gains
    // a quarter: 2 becomes 2.5 and gives 2, while 6 becomes 7.5 and gives 8, the even neighbour
    // each time.
    const Case cases[] = {{Currency::coin, 1000, 1, 3600},    {Currency::coin, 1000, 11, 3672},
                          {Currency::coin, 3, 1, 10},         {Currency::xp, 1, 1, 2},
                          {Currency::xp, 1, 126, 2},          {Currency::xp, 3, 126, 8},
                          {Currency::upgradeStone, 1, 500, 2}};
    for (const Case& c : cases) {
        PlayerRecord record;
        for (Leveled& relic : record.relics) relic.level = c.relicLevel;
        EXPECT_EQ(incomeOf(record, c.currency, c.value), c.income) << nameOf(c.currency) << c.value;
    }
}

TEST(Rounds, FollowTheRuleButForTheIrregularOnes) {
    using enum MonsterVariant;
    struct Case {
        Map round;
        MonsterVariant first, second, boss;
    };
    // The boss is one of the round's own two monsters, but not always the same one: in round 2 it
    // is the first, in round 8 the second.
    const Case cases[] = {{1, Slime, Slime, Slime},
                          {2, SlimeSub, Slime, SlimeSub},
                          {8, MushroomSub, Bee, Bee},
                          {10, BeeSub, Bee, BeeSub},
                          {19, FairySub, Golem, Golem},
                          {23, GolemSub, ShadowBat, ShadowBat},
                          {55, DdakSub, Ddak, Ddak},
                          {64, HolyGrailSub, EgoSword, EgoSword},
                          {77, GreenLizard, BlueLizard, BlueLizard},
                          {100, RedWorm, RedWorm, RedWorm},
                          {129, V3Yeti, V3Yeti, V3Yeti}};
    for (const Case& c : cases) {
        // The second lap repeats the monsters of the first, so each row is checked in both.
        for (const Map round : {c.round, c.round + kRoundsPerLap}) {
            const RoundPlan plan = planOf(round);
            EXPECT_EQ(std::tie(plan.first, plan.second, plan.boss), std::tie(c.first, c.second, c.boss)) << round;
        }
    }

    BalanceTables tables;
    // The values 1, 2 and 3 only mark the entries, so that each result tells which one was read.
    tables.variants[HolyGrail] = 1;
    tables.variants[HolyGrailSub] = 2;
    tables.secondLap[62] = 3;
    EXPECT_EQ(hitPointsOf(tables, 62, HolyGrailSub, false), 2);
    // As the boss of round 62 the Sub variant takes the plain one's entry, and in round 63 it does
    // so even when it is no boss.
    EXPECT_EQ(hitPointsOf(tables, 62, HolyGrailSub, true), 1);
    EXPECT_EQ(hitPointsOf(tables, 63, HolyGrailSub, false), 1);
    // The second lap has its own table, counted from zero: round 63 of that lap reads entry 62.
    EXPECT_EQ(hitPointsOf(tables, 63 + kRoundsPerLap, HolyGrailSub, false), 3);
}

TEST(Rounds, PayMoreGoldEachAndDropTheirStagesWeapon) {
    // Starts at 2 because each round is compared with the one before it.
    for (Map round = 2; round <= kLastRound; ++round) EXPECT_GT(goldPerKill(round), goldPerKill(round - 1)) << round;
    EXPECT_EQ(goldPerKill(kLastRound), 603'326);
    EXPECT_EQ(weaponDropOf(16), WeaponCode::normalWand);
    EXPECT_EQ(weaponDropOf(189), WeaponCode::epicRod);
    EXPECT_EQ(weaponDropOf(kLastRound), WeaponCode::epicStaff);
}

TEST(Rounds, TheTierBossIsThatOfTheNextTier) {
    EXPECT_EQ(tierBoss(5).look, MonsterLook{"rank_masterMonster"});
    EXPECT_EQ(tierBoss(6).name, "그랜드마스터I 보스");
    // Some bosses share a rig and differ only by skin.
    EXPECT_EQ(tierBoss(9).look, (MonsterLook{"rank_GmCgCoAs", "boss_challenger"}));
    EXPECT_EQ(tierBoss(18).name, "어센던트III 보스");
}

struct SkillBar : testing::Test {
    Scheduler time;
    PlayerRecord record;
    std::vector<SkillCode> cast;
    // Declared last, since it is built with references to the scheduler and the record, and its
    // callback writes to `cast`.
    EquippedSkills skills{time, record, [this](SkillCode skill) { cast.push_back(skill); }};

    void pass(double seconds) {
        // Rounded to whole steps, so that an inexact quotient does not lose one. The clock moves
        // before the skills look at it.
        for (long steps = std::lround(seconds / Scheduler::kFixedStep); steps > 0; --steps) {
            time.advance(Scheduler::kFixedStep);
            skills.step();
        }
    }
};

TEST_F(SkillBar, ANewSkillTakesThePlaceFreedLastAndTheRecordFollows) {
    record.getSkillList = "skillTeleport/nonsense/skillSlash/skillTeleport/skillFireball";
    skills.RegisterSkills();
    // The unknown name and the second teleport are dropped, and the cleaned list is written back
    // to the record.
    EXPECT_EQ(record.getSkillList, "skillTeleport/skillSlash/skillFireball");
    skills.RemoveSkill(skillTeleport);
    skills.RemoveSkill(skillSlash);
    // Places 1 and 2 are free, and 2 was freed last, so the firewall goes there and the next skill
    // takes 1. With none free, the slash is added at the end as the fourth.
    skills.AddSkill(skillFirewall);
    skills.AddSkill(skillRounded);
    skills.AddSkill(skillSlash);
    EXPECT_EQ(record.getSkillList, "skillRounded/skillFirewall/skillFireball/skillSlash");
}

TEST_F(SkillBar, ReadySkillsAreCastHalfASecondApartInTheBarsOrder) {
    skills.AddSkill(skillSlash);
    skills.AddSkill(skillRounded);
    // Both become ready at 15 seconds, and this stops just short. At 15.3 only the first has been
    // cast, and at 15.7 the second has followed.
    pass(14.9);
    EXPECT_THAT(cast, ElementsAre());
    pass(0.4);
    EXPECT_THAT(cast, ElementsAre(skillSlash));
    pass(0.4);
    EXPECT_THAT(cast, ElementsAre(skillSlash, skillRounded));
    // The half second between the casts remains in the countdowns.
    EXPECT_NEAR(skills.secondsLeft(skillRounded) - skills.secondsLeft(skillSlash), 0.5, 0.03);
}

TEST_F(SkillBar, ASkillUnequippedWhileItWaitsIsSkippedAndStaysOff) {
    skills.AddSkill(skillSlash);
    skills.AddSkill(skillRounded);
    // At 15.3 the slash has been cast and the other skill is ready, still waiting for its turn at
    // about 15.5. It is removed in that gap.
    pass(15.3);
    skills.RemoveSkill(skillRounded);
    pass(2);
    EXPECT_THAT(cast, ElementsAre(skillSlash));
    EXPECT_EQ(record.getSkillList, "skillSlash");
}

}  // namespace
}  // namespace ew

/*
 * Pins the weapon, relic and skill draws to exact rolls, to their tables' totals and to their
 * frequencies over many draws, then tests the level counter and whole purchases. The Draws tests
 * use the tables directly or a Random with a constant seed, so their results repeat on every run.
 * In the Buying tests one record is shared: Gacha pays and grants through balances that work on
 * it, while the tests edit it directly between purchases.
 */
#include "gacha/gacha.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

namespace ew {
namespace {

using enum WeaponCode;

// Gives the smallest float that passes a sum the roll just reaches. The 200 only sets the
// direction, so rolls must stay below it.
float justAbove(float roll) {
    return std::nextafter(roll, 200.f);
}

/// Five standard deviations: a fair draw practically never strays further, whatever the seed.
void expectShare(int hits, int draws, double percent) {
    const double expected = draws * percent / 100;
    // The square root of the expected hits is never below the binomial deviation, so the bound
    // errs on the wide side. For 30,000 draws at 100/6 percent, 5,000 hits are expected and 354
    // either way pass. The 1 lets a share of 0 tolerate a single hit.
    EXPECT_NEAR(hits, expected, 5 * std::sqrt(expected) + 1);
}

TEST(Draws, ARollPicksTheFirstEntryWhoseSumReachesIt) {
    EXPECT_EQ(weaponAt(1, 34.52f), normalCane);
    EXPECT_EQ(weaponAt(1, justAbove(34.52f)), normalWand);
    EXPECT_EQ(weaponAt(9, 0), normalCane);
    // At level 9 the sum stays 0 until rareCane, so the smallest positive roll skips all the
    // entries before it.
    EXPECT_EQ(weaponAt(9, justAbove(0)), rareCane);
    EXPECT_EQ(weaponAt(14, 98.99f), ultraStaff);
    // Level 14 adds up to 98.994 only, so 99 passes every sum and falls back to normalCane, as do
    // levels outside the tables.
    EXPECT_EQ(weaponAt(14, 99), normalCane);
    EXPECT_EQ(weaponAt(0, 50), normalCane);
    EXPECT_EQ(weaponAt(21, 50), normalCane);

    EXPECT_EQ(relicAt(16.667f), RelicCode::relicsStoneDrop);
    EXPECT_EQ(relicAt(justAbove(16.667f)), RelicCode::relicsAttackPower);
    EXPECT_EQ(relicAt(100), RelicCode::relicsXpValue);
}

TEST(Draws, TheTablesKeepTheirSumsAndTheirRounding) {
    constexpr std::array<double, kTopGachaLevel> kSums{100,    100,    100, 100,    100.004, 99.976, 100.002,
                                                       99.998, 99.994, 100, 99.996, 100.012, 99.898, 98.994,
                                                       100,    99.996, 100, 100,    100,     100};
    std::vector<int> endingBelow100;
    for (int level = 1; level <= kTopGachaLevel; ++level) {
        const WeaponTable& table = *weaponTable(level);
        EXPECT_NEAR(std::accumulate(table.begin(), table.end(), 0.0), kSums[level - 1], 2e-5) << level;
        // A roll of 100 gives normalCane when it passes the table's last sum. Levels 1, 2, 3, 19
        // and 20 are in the list although they total 100 within the tolerance, so it also pins how
        // the running sum rounds.
        if (weaponAt(level, 100) == normalCane) endingBelow100.push_back(level);
    }
    EXPECT_THAT(endingBelow100, testing::ElementsAre(1, 2, 3, 6, 8, 9, 11, 13, 14, 16, 19, 20));
}

TEST(Draws, WeaponsComeAsOftenAsTheirTablesSay) {
    constexpr int kDraws = 200'000;
    Random random(7);
    for (int level = 1; level <= kTopGachaLevel; ++level) {
        EnumArray<WeaponCode, int> drawn;
        for (int i = 0; i < kDraws; ++i) ++drawn[DrawItem(level, random)];

        EnumArray<WeaponCode, double> percent;
        std::ranges::copy(*weaponTable(level), percent.begin());
        // What a table leaves open goes to normalCane: level 14 leaves 1.006 percent, about 2,012
        // of the 200,000 draws. Where the total exceeds 100, as at level 12, max keeps the excess
        // from being subtracted.
        percent[normalCane] += std::max(0.0, 100 - std::accumulate(percent.begin(), percent.end(), 0.0));
        for (const WeaponCode weapon : allOf<WeaponCode>) {
            SCOPED_TRACE(testing::Message() << nameOf(weapon) << " at level " << level);
            expectShare(drawn[weapon], kDraws, percent[weapon]);
        }
    }
}

TEST(Draws, RelicsAndTheSkillsBelowTheirCapComeEquallyOften) {
    constexpr int kDraws = 30'000;
    PlayerRecord record;
    // A skill leaves the draw at level 30 with 20 copies, or at level 50. Teleport with 19 copies
    // stays in, so three skills share the draws.
    record.skills[SkillCode::skillFireball] = {30, 20};
    record.skills[SkillCode::skillSlash] = {50, 0};
    record.skills[SkillCode::skillTeleport] = {30, 19};
    SkillShares shares;
    shares.UpdateProbabilities(record);

    Random random(7);
    EnumArray<SkillCode, int> skills;
    EnumArray<RelicCode, int> relics;
    for (int i = 0; i < kDraws; ++i) {
        ++skills[shares.DrawSkill(record, random).value()];
        ++relics[DrawRelics(random)];
    }
    EXPECT_EQ(skills[SkillCode::skillFireball] + skills[SkillCode::skillSlash], 0);
    for (const SkillCode skill : {SkillCode::skillRounded, SkillCode::skillTeleport, SkillCode::skillFirewall}) {
        expectShare(skills[skill], kDraws, 100.0 / 3);
    }
    for (const int hits : relics) expectShare(hits, kDraws, 100.0 / 6);
}

TEST(GachaLevel, RisesByEveryThresholdThatTheCounterReaches) {
    // Each threshold reached is taken off the counter, and one call can climb several levels:
    // 7,000 pays for levels 2 to 4 exactly. 342,999 pays 307,000 up to level 19 and leaves 35,999,
    // one short of the next 36,000. At level 20 the counter stays as it is.
    for (const auto& [level, count, newLevel, left] : {std::array{1, 999, 1, 999},
                                                       {1, 1000, 2, 0},
                                                       {1, 7000, 4, 0},
                                                       {1, 342'999, 19, 35'999},
                                                       {19, 36'000, 20, 0},
                                                       {20, 999'999, 20, 999'999}}) {
        PlayerRecord record;
        record.userWeaponGachaLevel = level;
        record.userWeaponGachaCount = count;
        ReloadLevel(record);
        EXPECT_EQ(record.userWeaponGachaLevel, newLevel) << count;
        EXPECT_EQ(record.userWeaponGachaCount, left) << count;
    }
}

class Buying : public testing::Test {
protected:
    PlayerRecord record;
    const XpCurve curve;
    Balances balances{record, curve};
    Random random{7};
    // Members are initialised in the order of declaration, so balances and random must come before
    // gacha, and the record and curve before balances.
    Gacha gacha{balances, random, [this](const std::vector<RewardCode>& codes) { grant(balances, codes); }};
};

TEST_F(Buying, EachOfferCostsItsPriceAndGrantsItsCount) {
    for (const auto& [kind, count, price] : {std::tuple{DrawKind::weapons, 30, 5'000},
                                             {DrawKind::weapons, 300, 50'000},
                                             {DrawKind::skills, 3, 10'000},
                                             {DrawKind::skills, 30, 100'000},
                                             {DrawKind::relics, 30, 2'000},
                                             {DrawKind::relics, 300, 20'000}}) {
        SCOPED_TRACE(price);
        record = {};
        record.userRuby = price - 1;
        const PlayerRecord before = record;
        EXPECT_EQ(gacha.buy(kind, count).outcome, Batch::Outcome::TooLittleRuby);
        EXPECT_EQ(gacha.buy(kind, 1).outcome, Batch::Outcome::NoSuchOffer);
        EXPECT_EQ(record, before);

        record.userRuby = price;
        EXPECT_EQ(gacha.buy(kind, count).outcome, Batch::Outcome::Drawn);
        EnumArray<DrawKind, int> copies;
        for (const WeaponRecord& weapon : record.weapons) copies[DrawKind::weapons] += weapon.VALUE;
        for (const Leveled& skill : record.skills) copies[DrawKind::skills] += skill.count;
        for (const Leveled& relic : record.relics) copies[DrawKind::relics] += relic.count;
        EXPECT_EQ(copies[kind], count);
        EXPECT_EQ(record.userRuby, 0);
        EXPECT_EQ(record.questTDNow[QuestKey::Gacha], count);
        EXPECT_EQ(record.userWeaponGachaCount, copies[DrawKind::weapons]);
    }
}

TEST_F(Buying, TheLevelRisesAfterABatchAndNotInsideIt) {
    record.userWeaponGachaLevel = 8;  // The last that yields normal wands.
    record.userWeaponGachaCount = 13'999;
    record.userRuby = 50'000;
    gacha.buy(DrawKind::weapons, 300);

    // The first weapon already brings the counter to the 14,000 that level 9 needs. A second
    // normal wand can therefore come only if later draws still used level 8's table. The rest is
    // 13,999 + 300 - 14,000 = 299.
    EXPECT_GT(record.weapons[normalWand].VALUE, 1);
    EXPECT_EQ(record.userWeaponGachaLevel, 9);
    EXPECT_EQ(record.userWeaponGachaCount, 299);
}

TEST_F(Buying, SkillDrawsThatTheCapPreventsAreNotPaidFor) {
    record.skills.items.fill({50, 0});
    record.skills[SkillCode::skillSlash] = {30, 19};
    record.userRuby = 100'000;
    gacha.skillShares.UpdateProbabilities(record);

    const Batch batch = gacha.buy(DrawKind::skills, 30);
    EXPECT_EQ(batch.outcome, Batch::Outcome::SkillsAtCap);
    // The first copy raises the count from 19 to 20; the second is past the cap and turns into
    // kExchangeRuby. The 28 draws not made are not charged: 100,000 * 28 / 30 is 93,333.
    EXPECT_EQ(batch.items, std::vector<RewardKind>(2, SkillCode::skillSlash));
    EXPECT_EQ(record.skills[SkillCode::skillSlash].count, 20);
    EXPECT_EQ(record.userRuby, kExchangeRuby + 93'333);

    const PlayerRecord full = record;
    EXPECT_EQ(gacha.buy(DrawKind::skills, 3).outcome, Batch::Outcome::SkillsAtCap);
    EXPECT_EQ(record, full);
}

}  // namespace
}  // namespace ew

/*
 * Checks how reward codes change a player's record through the balances. Codes are read one by
 * one, so a bad one is skipped without stopping the rest. The other tests cover the limits: full
 * counters, a skill at its cap, and the levels that follow from total experience.
 */
#include "record/rewards.h"

#include <gmock/gmock.h>

#include <climits>

namespace ew {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Granting : public testing::Test {
protected:
    // Each line holds a level and the total experience that completes it: 20 in total ends level
    // 1, and 200 ends level 4 and jumps to 5.
    const XpCurve curve{"1 20\n2 60\n3 100\n4 200\n5000 1000000"};
    PlayerRecord record;
    Balances balances{record, curve};
};

TEST_F(Granting, EachKindChangesItsOwnFieldsAndNoOthers) {
    grant(balances, {"coin/99999999999999999999", "xp/5", "ruby/500/ignored", "upgradeStone/5", "cointicket/10",
                     "xpticket/2", "mysticRod/3", "skillSlash/4", "relicsDropRate/6"});

    PlayerRecord expected;
    expected.usercoin = BigInt("99999999999999999999");
    expected.userXP = 5;
    expected.userRuby = 500;
    expected.userUpgradeStone = 5;
    expected.dungeons[Dungeon::Gold].tickets = 10;
    expected.dungeons[Dungeon::Xp].tickets = 2;
    expected.weapons[WeaponCode::mysticRod] = {3, 0, true};
    expected.skills[SkillCode::skillSlash].count = 4;
    expected.relics[RelicCode::relicsDropRate].count = 6;
    // The quest counts codes, not copies: one each for the weapon, the skill and the relic,
    // although 13 copies were granted.
    expected.questTDNow[QuestKey::Gacha] = expected.questRPNow[QuestKey::Gacha] = 3;
    // Compares the whole record, so a change to an unrelated field fails too.
    EXPECT_TRUE(record == expected);
}

TEST_F(Granting, ABadCodeIsSkippedAndTheRestIsPaid) {
    // Kinds match by exact case, and amounts must be whole, not negative and within range. Only
    // the last code pays.
    const Granted granted = grant(balances, {"", "ruby", "ruby/", "ruby/x", "ruby/-5", "coin/-1", "ruby/2147483648",
                                             "upgradestone/5", "normalCane/1.5", "ruby/1"});
    PlayerRecord expected;
    expected.userRuby = 1;
    EXPECT_TRUE(record == expected);
    EXPECT_EQ(granted.rewards.size(), 1);
}

TEST_F(Granting, ASkillAtItsCapIsPaidInRuby) {
    record.skills[SkillCode::skillSlash] = {30, 19};
    // The first code takes the copies from 19 to 24. The second finds the skill full and is
    // exchanged whole for 10000 rubies, but still counts for the quest.
    const Granted granted = grant(balances, {"skillSlash/5", "skillSlash/5"});
    EXPECT_EQ(record.skills[SkillCode::skillSlash].count, 24);
    EXPECT_EQ(granted.exchanged, 1);
    EXPECT_EQ(record.userRuby, 10'000);
    EXPECT_EQ(record.questTDNow[QuestKey::Gacha], 2);
}

TEST_F(Granting, CountersStopAtTheirEnd) {
    record.questRPNow[QuestKey::Gacha] = INT_MAX;
    // The second round adds to counters that are already full, where a plain addition would
    // overflow.
    for (int i = 0; i < 2; ++i) {
        grant(balances, {"rareWand/2147483647", "relicsXpValue/2147483647", "xpticket/2147483647"});
    }
    // Run while the tickets are full, so whatever the reset adds must stop at the end as well.
    DailyReset(record);
    EXPECT_EQ(record.weapons[WeaponCode::rareWand].VALUE, INT_MAX);
    EXPECT_EQ(record.relics[RelicCode::relicsXpValue].count, INT_MAX);
    EXPECT_EQ(record.dungeons[Dungeon::Xp].tickets, INT_MAX);
    EXPECT_EQ(record.questRPNow[QuestKey::Gacha], INT_MAX);
}

TEST_F(Granting, EachLevelGainedIsAnnouncedOnceTheStartIsOver) {
    std::vector<int> left;
    balances.leveledUp.connect([&](int level) { left.push_back(level); });
    // Reaches level 2 while the start is still loading, which is not announced.
    balances.addXp(20);
    EXPECT_THAT(left, IsEmpty());

    balances.onStartLoading = false;
    // The total becomes 200, which ends levels 2, 3 and 4. The signal carries the level left
    // behind, not the one reached.
    balances.addXp(180);
    EXPECT_THAT(left, ElementsAre(2, 3, 4));
    EXPECT_EQ(record.userLevel, 5);
}

TEST_F(Granting, ExperienceStopsAtTheLevelCap) {
    balances.addXp(5'000'000);
    // At the cap further experience is not added, while the grant that reached it was kept in
    // full.
    balances.addXp(1);
    EXPECT_EQ(record.userLevel, 5000);
    EXPECT_EQ(record.userXP, 5'000'000);
    EXPECT_EQ(curve.GetLevel(record.userXP), 5000);
}

TEST(XpCurve, TheGamesCurveGivesAnotherPlayerTheLevelThatTheyHave) {
    const XpCurve curve;
    PlayerRecord record;
    Balances balances(record, curve);
    EXPECT_FLOAT_EQ(curve.percentLeft(1, 0), 100);
    for (int level = 1; level < kLevelCap; ++level) {
        // One point short of the threshold the level stays; exactly on it the next one begins.
        for (const int beyond : {-1, 0}) {
            record.userXP = curve.threshold(level) + beyond;
            // The experience was set directly, so the level has to be worked out again. It must
            // agree with GetLevel, which works from the experience alone.
            balances.xpReload();
            ASSERT_EQ(record.userLevel, level + 1 + beyond);
            ASSERT_EQ(curve.GetLevel(record.userXP), record.userLevel);
        }
    }
}

}  // namespace
}  // namespace ew

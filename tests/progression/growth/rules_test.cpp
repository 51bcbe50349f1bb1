/*
 * Checks the rules by which a player grows: upgrade costs, criticals, relics, skills, dungeon
 * tickets and guide missions. The tests share a fixture with a fresh record, curve and balances,
 * and call the rule functions directly. Where a step can be refused, they also check that the
 * refusal leaves the record as it was. Random steps use a fixed seed.
 */
#include <gmock/gmock.h>

#include "battle/equipped_skills.h"
#include "platform/engine/random.h"
#include "progression/growth/dungeons.h"
#include "progression/growth/guide.h"
#include "progression/growth/skill_book.h"
#include "progression/growth/upgrades.h"

namespace ew {
namespace {

using testing::HasSubstr;
using enum UpgradeOutcome;

struct Growth : testing::Test {
    PlayerRecord record;
    XpCurve curve;
    Balances balances{record, curve};
};

TEST_F(Growth, CostsFollowTheCurveOfEachRow) {
    // Row 1 is the base power, which starts at level 1; the criticals use their multiplier as the
    // row and start at level 0. Row 3 belongs to neither and gets a prohibitive cost.
    const struct {
        int row;
        int level;
        long cost;
    } cases[]{
        {1, 1, 100},         {1, 2, 116},         {1, 3, 138},       {1, 4, 172},          {1, 5, 223},
        {1, 10, 820},        {1, 11, 1030},       {2, 0, 1000},      {2, 1, 1000},         {2, 2, 2600},
        {2, 3, 3402},        {2, 999, 100201500}, {4, 0, 200801800}, {64, 0, 80064013800}, {64, 999, 115238404000},
        {3, 1, 99999999999},
    };
    for (const auto& [row, level, cost] : cases) EXPECT_EQ(nextUpgradeCost(level, row), cost) << row << " " << level;
}

TEST_F(Growth, AStepTakesExactlyItsCostOrNothing) {
    // One coin short of the first base step, which costs 100, and far from the first critical
    // step, which costs 1000.
    record.usercoin = 99;
    const PlayerRecord before = record;
    EXPECT_EQ(upgradeBasePower(balances), NoGold);
    EXPECT_EQ(upgradeCritical(balances, Critical::x2), NoGold);
    // The whole record is compared, so a refused step that changed some other field would show as
    // well.
    EXPECT_EQ(record, before);

    record.usercoin = 100;
    EXPECT_EQ(upgradeBasePower(balances), Raised);
    EXPECT_EQ(record.playerBasePowerLevel, 2);
    EXPECT_EQ(record.usercoin, 0);
}

TEST_F(Growth, AThousandStepsFillACriticalAndOnlyThenUnlockTheNext) {
    // Far more than all the steps cost together, so NoGold cannot hide a Locked or a Raised.
    record.usercoin = BigInt("1000000000000000000");
    for (const Critical critical : allOf<Critical>) {
        for (int level = 0; level < 1000; ++level) {
            const BigInt gold = record.usercoin;
            // The last critical has no next one to look up. For the others, the next must stay
            // locked before each of the thousand steps, the last included.
            if (critical != Critical::x64) {
                ASSERT_EQ(upgradeCritical(balances, allOf<Critical>[indexOf(critical) + 1]), Locked);
            }
            ASSERT_EQ(upgradeCritical(balances, critical), Raised);
            ASSERT_EQ(gold - record.usercoin, nextUpgradeCost(level, multiplierOf(critical))) << level;
        }
        // Compared exactly: adding a tenth a thousand times in float would drift away from 100.
        EXPECT_EQ(record.criticalPercent[critical], 100.f);
        EXPECT_EQ(upgradeCritical(balances, critical), AtCap);
    }
}

TEST_F(Growth, ARelicSpendsACopyOnEveryAttemptAndSucceedsByItsLevel) {
    // The chance is 100 up to level 10, loses 2.5 with each further ten levels begun, and never
    // falls below 1. Level 201 is twenty tens past the first, so 100 - 50 = 50; level 401 would
    // reach 0 and gets 1.
    const std::pair<int, float> chances[]{{1, 100},    {10, 100}, {11, 97.5f}, {201, 50},
                                          {400, 2.5f}, {401, 1},  {9000, 1}};
    Random random(1);
    for (const auto& [level, chance] : chances) {
        EXPECT_EQ(CalculatePercentage(level), chance) << level;
        constexpr int kAttempts = 20'000;
        Leveled relic{level, kAttempts};
        int raised = 0;
        for (int i = 0; i < kAttempts; ++i) {
            const bool success = enhanceRelic(relic, random) == Raised;
            // Puts the level back after each attempt, so that all attempts have the same chance,
            // and compares the level the attempt left behind.
            ASSERT_EQ(std::exchange(relic.level, level), level + success);
            raised += success;
        }
        // With 20000 attempts a chance of 50 has a standard deviation of about 0.35 points, so 0.8
        // leaves room. A chance of 100 may not miss once.
        EXPECT_NEAR(100.0 * raised / kAttempts, chance, chance == 100 ? 0 : 0.8) << level;
        EXPECT_EQ(enhanceRelic(relic, random), NoCopies);
        // Failed attempts have used up their copies too, so none are left.
        EXPECT_EQ(relic, (Leveled{level, 0}));
    }
}

TEST_F(Growth, ASkillsDescriptionFollowsItsLevel) {
    // The damage grows from 1001 with the level: 1001 * 11 = 11011 is shown as 1만1011, and the
    // slash doubles it, 1001 * 42 = 42042 at level 21. Levels on both sides of a step show where
    // the counts change, and the meteors stop at 30.
    const struct {
        SkillCode skill;
        int level;
        std::string_view counts;
        std::string_view damage;
    } cases[]{
        {SkillCode::skillFirewall, 10, "불장막 1개를 5초", "(1만10)"},
        {SkillCode::skillFirewall, 11, "불장막 2개를 6초", "(1만1011)"},
        {SkillCode::skillFirewall, 41, "불장막 5개를 10초", "(4만1041)"},
        {SkillCode::skillRounded, 12, "메테오를 12개", "(1만2012)"},
        {SkillCode::skillRounded, 45, "메테오를 30개", "(4만5045)"},
        {SkillCode::skillTeleport, 30, "몬스터 30마리를", "소환합니다"},
        {SkillCode::skillTeleport, 31, "몬스터 전부를", "(3103)"},
        {SkillCode::skillSlash, 21, "7마리에 3번의", "(4만2042)"},
        {SkillCode::skillFireball, 50, "5개의 파이어볼", "(5만50)"},
    };
    for (const auto& [skill, level, counts, damage] : cases)
        EXPECT_THAT(describeSkill(skill, level, 1001), testing::AllOf(HasSubstr(counts), HasSubstr(damage)));
}

TEST_F(Growth, ASkillGoesOnTheBarOnlyOnceItIsLearnt) {
    Scheduler time;
    EquippedSkills skills(time, record, [](SkillCode) {});
    Leveled& slash = record.skills[SkillCode::skillSlash];
    // A copy alone is not enough: at level 0 the skill stays off the bar.
    slash.count = 1;
    toggleEquipped(skills, slash, SkillCode::skillSlash);
    EXPECT_EQ(record.getSkillList, "");

    // The first upgrade uses the only copy to learn the skill, so the second finds none.
    EXPECT_EQ(upgradeSkill(slash), Raised);
    EXPECT_EQ(upgradeSkill(slash), NoCopies);
    EXPECT_EQ(slash, (Leveled{1, 0}));
    toggleEquipped(skills, slash, SkillCode::skillSlash);
    EXPECT_EQ(record.getSkillList, "skillSlash");
    // The same call takes an equipped skill off again.
    toggleEquipped(skills, slash, SkillCode::skillSlash);
    EXPECT_EQ(record.getSkillList, "");
}

// The open level is one above the best, but at most 10. Experience at user level 20 with best 4 is
// 3 tickets * 20 * 5 * 10 = 3000. A best of 9 and one of 10 both sweep level 10 and pay the same.
TEST_F(Growth, ASweepPaysTheHighestOpenLevelForEachTicket) {
    const struct {
        Dungeon dungeon;
        int userLevel;
        int best;
        std::string_view reward;
    } cases[]{
        {Dungeon::Gold, 1, 0, "coin/30000000"},
        {Dungeon::Xp, 20, 4, "xp/3000"},
        {Dungeon::Gold, 5000, 9, "coin/1500000000000"},
        {Dungeon::Gold, 5000, 10, "coin/1500000000000"},
    };
    for (const auto& [dungeon, userLevel, best, reward] : cases) {
        record.userLevel = userLevel;
        record.dungeons[dungeon] = {5, best};
        EXPECT_EQ(*sweepTickets(record, dungeon, 3), reward);
        // Two of five tickets are left, so asking for three is refused. Neither refusal below
        // changes the tickets.
        EXPECT_EQ(sweepTickets(record, dungeon, 3).error(), "티켓이 부족합니다!");
        EXPECT_EQ(sweepTickets(record, dungeon, 0).error(), "1개 이상으로 설정해주세요.");
        EXPECT_EQ(record.dungeons[dungeon], (DungeonRecord{2, best}));
    }
}

TEST_F(Growth, AFightTakesOneTicketAndNoneWhenThereIsNone) {
    // A count of zero or less is refused and stays as it is, so -1 does not fall to -2.
    for (const int held : {-1, 0, 1, 2}) {
        record.dungeons[Dungeon::Xp].tickets = held;
        EXPECT_EQ(spendDungeonTicket(record, Dungeon::Xp), held >= 1) << held;
        EXPECT_EQ(record.dungeons[Dungeon::Xp].tickets, held >= 1 ? held - 1 : held);
    }
    // The other dungeon's tickets are not touched.
    EXPECT_EQ(record.dungeons[Dungeon::Gold].tickets, 0);
}

TEST_F(Growth, EachKindOfGuideMissionReadsItsOwnValue) {
    // Each value is different, so a mission that reads the wrong field shows a wrong number.
    record.playerBasePowerLevel = 101;
    record.userLevel = 102;
    record.userRankingBestScore = 103;
    record.dungeons[Dungeon::Gold].bestLevel = 4;
    record.dungeons[Dungeon::Xp].bestLevel = 5;
    record.skills[SkillCode::skillSlash].level = 6;
    record.bestmap = 107;
    record.userWeaponGachaLevel = 8;
    record.relics[RelicCode::relicsDropRate].level = 109;
    record.userPromotion = 10;
    const struct {
        int step;
        std::string_view title;
        int current;
        int target;
    } cases[]{
        {1, "기본 공격력 10레벨에 도달하세요", 101, 10},
        {2, "플레이어 레벨 5을 달성하세요", 102, 5},
        {24, "뽑기레벨 2에 달성하세요.", 8, 2},
        {37, "칼날비 스킬레벨 Lv.3에 도달하세요.", 6, 3},
        {52, "골드던전 Lv.4을 클리어하세요.", 4, 4},
        {75, "랭킹전 최고점수 2500만점을 달성하세요.", 103, 25'000'000},
        {81, "장비드랍율 증가 유물레벨 20에 달성하세요.", 109, 20},
        {86, "경험치 던전 Lv.5을 클리어하세요.", 5, 5},
        {87, "30라운드에 도달하세요.", 107, 30},
        {100, "골드 등급에 도달하세요.", 10, 3},
    };
    for (const auto& [step, title, current, target] : cases) {
        record.userGuideMissionLevel = step;
        const GuideMissionStep mission = guideMission(record).value();
        EXPECT_EQ(mission.title, title);
        EXPECT_EQ(mission.current, current) << step;
        EXPECT_EQ(mission.target, target) << step;
        // A claim succeeds from the target on, equality included, and moves the guide one step
        // further; otherwise the step stays. Step 75 has 103 of 25000000 and stays.
        EXPECT_EQ(claimGuideMission(record).has_value(), current >= target) << step;
        EXPECT_EQ(record.userGuideMissionLevel, step + (current >= target));
    }
    // The steps run from 1 to 100, and a number outside them has nothing to claim.
    for (const int outside : {0, 101}) {
        record.userGuideMissionLevel = outside;
        EXPECT_FALSE(claimGuideMission(record));
    }
}

}  // namespace
}  // namespace ew

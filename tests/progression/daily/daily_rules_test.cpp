#include <gmock/gmock.h>

#include <set>

#include "platform/engine/random.h"
#include "progression/daily/attendance.h"
#include "progression/daily/battle_pass.h"
#include "progression/daily/gifts.h"
#include "progression/daily/presents.h"
#include "progression/daily/quests.h"
#include "progression/daily/roulette.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

TEST(Quests, ADailyQuestPaysAtItsTargetAndOnceADay) {
    const EnumArray<QuestKey, int> targets{{1000, 600, 10, 1, 30, 30}};
    for (const QuestKey quest : allOf<QuestKey>) {
        SCOPED_TRACE(nameOf(quest));
        PlayerRecord record;
        record.questTDNow[quest] = targets[quest] - 1;
        EXPECT_THAT(claimDaily(record, quest), IsEmpty());
        ++record.questTDNow[quest];
        EXPECT_TRUE(anyQuestClaimable(record));
        EXPECT_THAT(claimDaily(record, quest), ElementsAre("ruby/1000"));
        EXPECT_THAT(record.questTDCompleteList, ElementsAre(nameOf(quest)));

        record.questTDNow[quest] = targets[quest];
        EXPECT_FALSE(anyQuestClaimable(record));
        EXPECT_THAT(claimDaily(record, quest), IsEmpty());
        EXPECT_EQ(record.userBattlePassPoint, 1);

        DailyReset(record);
        record.questTDNow[quest] = targets[quest];
        EXPECT_TRUE(canClaimDaily(record, quest));
    }
}

TEST(Quests, ARepeatQuestPaysItsWholeBlocksAndKeepsTheRest) {
    PlayerRecord record;
    record.questRPNow[QuestKey::ElimMonster] = 7250;
    EXPECT_THAT(claimRepeat(record, QuestKey::ElimMonster), ElementsAre("ruby/300"));
    EXPECT_THAT(claimRepeat(record, QuestKey::ElimMonster), IsEmpty());
    EXPECT_THAT(claimRepeat(record, QuestKey::Ranking), IsEmpty());
    EXPECT_EQ(record.questRPNow[QuestKey::ElimMonster], 1250);
    EXPECT_EQ(record.userBattlePassPoint, 2);

    record.questRPNow[QuestKey::Gacha] = std::numeric_limits<int>::max();
    const std::optional<Reward> most = parseReward(claimRepeat(record, QuestKey::Gacha).at(0));
    ASSERT_TRUE(most);
    EXPECT_EQ(most->amount / 150 * 30 + record.questRPNow[QuestKey::Gacha], std::numeric_limits<int>::max());
}

TEST(BattlePass, PaysEachUnlockedTierOnceOnEachTrack) {
    PlayerRecord record;
    for (const auto& [points, tiers] : {std::pair{4, 0}, {5, 1}, {249, 49}, {250, 50}, {1000, 50}}) {
        record.userBattlePassPoint = points;
        EXPECT_EQ(unlockedTiers(record), tiers);
        EXPECT_THAT(claimPass(record, PassTrack::Free, tiers + 1), IsEmpty());
    }
    EXPECT_THAT(claimPass(record, PassTrack::Free, 0), IsEmpty());
    EXPECT_THAT(claimPass(record, PassTrack::Free, 2), ElementsAre("ruby/2500"));
    EXPECT_THAT(claimPass(record, PassTrack::Free, 2), IsEmpty());
    EXPECT_THAT(claimPass(record, PassTrack::Premium, 2), ElementsAre("ruby/5000"));
    EXPECT_THAT(claimPass(record, PassTrack::Free, 1), ElementsAre("ruby/2500"));
    EXPECT_THAT(record.freePassEarn, ElementsAre(2, 1));
}

TEST(Attendance, OffersTheNextDayOnceForEachServerDate) {
    const DateTime today(2026, 5, 1, 23, 59);
    const AttendanceRecord board{7, today.date()};
    EXPECT_EQ(board.refusal(8, today), "오늘 보상 이미 받음");
    EXPECT_EQ(board.markedDay(today), 7);
    EXPECT_EQ(board.refusal(9, today + 1min), "오늘 보상 받을 수 없음");
    EXPECT_EQ(board.refusal(8, today + 1min), "");
    EXPECT_EQ(board.markedDay(today + 1min), 8);

    const AttendanceRecord full{30};
    EXPECT_EQ(full.refusal(31, today), "30일 넘어서 보상 못받음");
    EXPECT_EQ(full.markedDay(today), 0);
    EXPECT_FALSE(AttendanceRecord::from(*Snapshot::parse(R"({"allAttDay":3,"lastAttDay":"soon"})")));
}

TEST(Roulette, DrawsByWeightAndNeverRollsTheTotal) {
    const std::vector<FortuneWheelSector> sectors{{1, 1}, {2, 0}, {5, 3}, {500, 1}};
    Random random(7);
    std::array<int, 4> wins{};
    for (int i = 0; i < 4000; ++i) ++wins.at(drawSector(sectors, random));
    EXPECT_NEAR(wins[0], 1000, 100);
    EXPECT_EQ(wins[1], 0);
    EXPECT_EQ(wins[3], 0);
    EXPECT_EQ(sectorAngle(6, 7), 357);
}

TEST(Roulette, CanPayAllFivePrizes) {
    const std::vector<FortuneWheelSector> sectors = loadSectors();
    ASSERT_EQ(sectors.size(), 8u);
    Random random(7);
    std::set<RewardCode> paid;
    for (int i = 0; i < 500; ++i) {
        const Reward prize = wheelPrize(sectors[drawSector(sectors, random)].RewardValue, 1000).value();
        paid.insert(rewardCode(prize.kind, prize.amount));
    }
    EXPECT_THAT(paid, ElementsAre("coin/5000000000", "cointicket/1", "ruby/500", "upgradeStone/5", "xpticket/1"));
}

TEST(Roulette, AsksForACloverFirstAndThenForATurnLeft) {
    PlayerRecord record;
    record.eventClover = 1;
    record.eventTodayCloverCount = 99;
    EXPECT_TRUE(payForTurn(record));
    EXPECT_EQ(payForTurn(record).error(), "클로버가 부족합니다.");
    record.eventClover = 1;
    EXPECT_EQ(payForTurn(record).error(), "오늘의 룰렛 사용횟수를 초과하였습니다.");
    EXPECT_EQ(record.eventClover, 1);
}

TEST(Roulette, CountsDownWithoutTheDays) {
    EXPECT_EQ(countdownText(7500ms), "00:00:07");
    EXPECT_EQ(countdownText(26h), "02:00:00");
    EXPECT_EQ(countdownText(900ms), "");
    EXPECT_EQ(countdownText(-5h), "");
}

TEST(Presents, AreSortedIntoWaitingExpiredAndMalformed) {
    const Mailbox mailbox = Mailbox::from(
        "ruby/5/a/b/202605011201&coin/1/a/b/202605011200&&ruby/x/a/b/202701010000&ruby/1/a/b/2027&ruby/1/a&",
        DateTime(2026, 5, 1, 12));
    ASSERT_EQ(mailbox.presentList.size(), 1u);
    EXPECT_EQ(mailbox.presentList[0].present.stored(), "ruby/5/a/b/202605011201");
    EXPECT_THAT(mailbox.expired, ElementsAre("coin/1/a/b/202605011200"));
    EXPECT_THAT(mailbox.malformed, ElementsAre("", "ruby/x/a/b/202701010000", "ruby/1/a/b/2027", "ruby/1/a", ""));
    EXPECT_TRUE(mailbox.hasClaimable());
    EXPECT_FALSE(Mailbox::from("coin/1/a/b/202605011200&broken", DateTime(2026, 5, 1, 12)).hasClaimable());
    EXPECT_EQ(timeLeftText(26h + 5min + 40s), "1일 2시간 5분 남음");
}

TEST(Gifts, TheLargestIdleRewardDoesNotOverflow) {
    EXPECT_EQ(idleReward(4320, 258).gold.get_str(), "557280000000");
    EXPECT_EQ(idleReward(4320, 258).experience, 5572800);
}

TEST(Gifts, ACouponIsAllOfItsItemsOrNone) {
    EXPECT_THAT(couponRewards("ruby,1000/coin,5000000"), Optional(ElementsAre("ruby/1000", "coin/5000000")));
    for (const char* value : {"", "ruby,1/coin", "ruby,1/", "ruby,many", "ruby,-1", "pearl,1"}) {
        EXPECT_FALSE(couponRewards(value)) << value;
    }
}

}  // namespace
}  // namespace ew

/*
 * Pins down the rules of the daily rewards: quests, battle pass, attendance, presents, roulette,
 * idle rewards and coupons. The plain tests call the rules on a bare PlayerRecord or on values
 * alone. The Claiming tests add balances and a saver over a database that collects its writes, so
 * they can check that a reward and the mark that it was taken land in the same commit, and that a
 * refused claim writes nothing.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "platform/engine/random.h"
#include "platform/services/database.h"
#include "progression/daily/attendance.h"
#include "progression/daily/battle_pass.h"
#include "progression/daily/gifts.h"
#include "progression/daily/presents.h"
#include "progression/daily/quests.h"
#include "progression/daily/roulette.h"
#include "record/record_saver.h"
#include "support/stub_database.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::Pair;

TEST(Quests, ADailyQuestPaysAtItsTargetAndOnceADay) {
    // Listed in the order of QuestKey, since the array is filled by position.
    const EnumArray<QuestKey, int> targets{{1000, 600, 10, 1, 30, 30}};
    for (const QuestKey quest : allOf<QuestKey>) {
        SCOPED_TRACE(nameOf(quest));
        PlayerRecord record;
        // One short of the target must pay nothing; the increment below reaches it exactly.
        record.questTDNow[quest] = targets[quest] - 1;
        EXPECT_THAT(claimDaily(record, quest), IsEmpty());
        ++record.questTDNow[quest];
        EXPECT_TRUE(anyQuestClaimable(record));
        EXPECT_THAT(claimDaily(record, quest), ElementsAre("ruby/1000"));
        EXPECT_THAT(record.questTDCompleteList, ElementsAre(nameOf(quest)));

        // The counter is full again on the same day, so only the list of completed quests can
        // refuse the second claim.
        record.questTDNow[quest] = targets[quest];
        EXPECT_FALSE(anyQuestClaimable(record));
        EXPECT_THAT(claimDaily(record, quest), IsEmpty());
        EXPECT_EQ(record.userBattlePassPoint, 1);
        // Puts the counter of a quest already claimed today back to 0, so that progress made after
        // the claim does not carry over.
        holdClaimedDailyQuests(record);
        EXPECT_EQ(record.questTDNow[quest], 0);

        // The reset must forget the claim, or a full counter would not be claimable on the new
        // day.
        DailyReset(record);
        record.questTDNow[quest] = targets[quest];
        EXPECT_TRUE(canClaimDaily(record, quest));
    }
}

TEST(Quests, ARepeatQuestPaysItsWholeBlocksAndKeepsTheRest) {
    PlayerRecord record;
    // A block is 3000 and pays 150 rubies and one pass point: 7250 holds two blocks, which gives
    // 300 rubies and 2 points and leaves 1250. The next claim finds less than a block.
    record.questRPNow[QuestKey::ElimMonster] = 7250;
    EXPECT_THAT(claimRepeat(record, QuestKey::ElimMonster), ElementsAre("ruby/300"));
    EXPECT_THAT(claimRepeat(record, QuestKey::ElimMonster), IsEmpty());
    EXPECT_THAT(claimRepeat(record, QuestKey::Ranking), IsEmpty());
    EXPECT_EQ(record.questRPNow[QuestKey::ElimMonster], 1250);
    EXPECT_EQ(record.userBattlePassPoint, 2);

    // A block is 30 here. The largest int holds 71582788 blocks with 7 left over, and the pay of
    // 10737418200 rubies no longer fits 32 bits.
    record.questRPNow[QuestKey::Gacha] = std::numeric_limits<int>::max();
    const std::optional<Reward> most = parseReward(claimRepeat(record, QuestKey::Gacha).at(0));
    ASSERT_TRUE(most);
    // Turns the pay back into the progress it used up; with the rest it must give the starting
    // value, so nothing is lost or paid twice.
    EXPECT_EQ(most->amount / 150 * 30 + record.questRPNow[QuestKey::Gacha], std::numeric_limits<int>::max());
}

TEST(BattlePass, PaysEachUnlockedTierOnceOnEachTrack) {
    PlayerRecord record;
    // Each 5 points unlock a tier, rounded down, up to 50: 249 points give 49 tiers, and 1000
    // points still give 50.
    for (const auto& [points, tiers] : {std::pair{4, 0}, {5, 1}, {249, 49}, {250, 50}, {1000, 50}}) {
        record.userBattlePassPoint = points;
        EXPECT_EQ(unlockedTiers(record), tiers);
        // The first tier still locked pays nothing; at 1000 points this is tier 51, which is past
        // the end.
        EXPECT_THAT(claimPass(record, PassTrack::Free, tiers + 1), IsEmpty());
    }
    // Tiers count from 1, so 0 is refused even with all of them unlocked.
    EXPECT_THAT(claimPass(record, PassTrack::Free, 0), IsEmpty());
    EXPECT_THAT(claimPass(record, PassTrack::Free, 2), ElementsAre("ruby/2500"));
    EXPECT_THAT(claimPass(record, PassTrack::Free, 2), IsEmpty());
    EXPECT_THAT(claimPass(record, PassTrack::Premium, 2), ElementsAre("ruby/5000"));
    // Tiers may be claimed in any order, and a claim on the premium track does not use up the free
    // one.
    EXPECT_THAT(claimPass(record, PassTrack::Free, 1), ElementsAre("ruby/2500"));
    EXPECT_THAT(record.freePassEarn, ElementsAre(2, 1));
}

TEST(Attendance, OffersTheNextDayOnceForEachServerDate) {
    // One minute before midnight, so adding a minute changes the date. The rule compares dates,
    // not a span of 24 hours.
    const DateTime today(2026, 5, 1, 23, 59);
    const AttendanceRecord board{7, today.date()};
    EXPECT_EQ(board.refusal(8, today), "오늘 보상 이미 받음");
    // The marked day is the one last paid while its date lasts, and after midnight the next one to
    // claim: 7, then 8.
    EXPECT_EQ(board.markedDay(today), 7);
    EXPECT_EQ(board.refusal(9, today + 1min), "오늘 보상 받을 수 없음");
    EXPECT_EQ(board.refusal(8, today + 1min), "");
    EXPECT_EQ(board.markedDay(today + 1min), 8);

    // Day 30 is the last, so a full board has no day to mark and gives 0.
    const AttendanceRecord full{30};
    EXPECT_EQ(full.refusal(31, today), "30일 넘어서 보상 못받음");
    EXPECT_EQ(full.markedDay(today), 0);
    // An unreadable date must not turn into an empty board, which would offer day 1 again.
    EXPECT_FALSE(AttendanceRecord::from(*Snapshot::parse(R"({"allAttDay":3,"lastAttDay":"soon"})")));
}

/// Holds what is issued in one frame, which is one commit.
class FrameDatabase final : public StubDatabase {
public:
    // Keyed by path, so a later write to the same path replaces the earlier one. Removals keep
    // their order.
    std::map<std::string, std::string> written;
    std::vector<std::pair<std::string, std::string>> removed;

    bool empty() const { return written.empty() && removed.empty(); }

    void set(const Path& path, Snapshot value) override { written[path.text()] = value.text(); }
    void removeEntry(const Path& path, char, const std::string& entry) override {
        removed.emplace_back(path.text(), entry);
    }
};

/// A claim with its saver, and no screen.
struct Claiming : testing::Test {
    /// The text of a key of the player's node in the frame's commit; "" when the commit holds none.
    std::string written(const std::string& key) {
        const auto found = database.written.find("UserData/p/" + key);
        return found == database.written.end() ? "" : found->second;
    }

    // Members are built in the order they are declared, so the record, curve, run and database
    // must stand before the balances and the saver that receive them.
    PlayerRecord record;
    XpCurve curve;
    Balances balances{record, curve};
    RunState run{.userid = "p"};
    FrameDatabase database;
    RecordSaver saver{database, record, run, [] { return DateTime::min(); }};
    DateTime today{2026, 5, 1, 12};
};

// Turns rewards back into their text form, such as ruby/5000, for short comparisons.
std::vector<RewardCode> codesOf(const Granted& granted) {
    std::vector<RewardCode> codes;
    for (const Reward& reward : granted.rewards) codes.push_back(rewardCode(reward.kind, reward.amount));
    return codes;
}

TEST_F(Claiming, AnAttendanceDayIsPaidOnceAndMarkedInTheCommitOfItsReward) {
    std::optional<AttendanceRecord> board = AttendanceRecord{};
    const AttendanceClaim paid = claimAttendance(board, 1, today, balances, saver);
    EXPECT_EQ(paid.outcome, AttendanceOutcome::Paid);
    EXPECT_THAT(codesOf(paid.paid), ElementsAre("ruby/5000"));
    // The balance and both attendance keys must be in the same collected commit; apart, a crash
    // between them could pay the day twice or mark it unpaid.
    EXPECT_EQ(written("rubys"), "5000");
    EXPECT_EQ(written("Att/Season2EarnAtt/allAttDay"), "1");
    EXPECT_EQ(written("Att/Season2EarnAtt/lastAttDay"), "2026-05-01");
    EXPECT_EQ(board->markedDay(today), 1);

    struct Refused {
        std::optional<AttendanceRecord> board;
        int day;
        DateTime now;
        AttendanceOutcome outcome;
        std::string_view refusal;
    };
    // In order: a second claim on the same date, a day that skips one, a day past the last, a
    // board that is not known, and a time that is not known. The last two are Unknown and carry no
    // text.
    const Refused cases[] = {
        {board, 2, today, AttendanceOutcome::Refused, "오늘 보상 이미 받음"},
        {board, 3, today + std::chrono::days{1}, AttendanceOutcome::Refused, "오늘 보상 받을 수 없음"},
        {AttendanceRecord{30}, 31, today, AttendanceOutcome::Refused, "30일 넘어서 보상 못받음"},
        {std::nullopt, 1, today, AttendanceOutcome::Unknown, ""},
        {AttendanceRecord{}, 1, DateTime::min(), AttendanceOutcome::Unknown, ""},
    };
    // Drops the paid claim, so whatever is found afterwards was written by a refused one.
    database.written.clear();
    // Taken by value, because the claim may change the board it is given and the copy is compared
    // with it below.
    for (auto [before, day, now, outcome, refusal] : cases) {
        SCOPED_TRACE(day);
        const std::optional<AttendanceRecord> kept = before;
        const AttendanceClaim made = claimAttendance(before, day, now, balances, saver);
        EXPECT_EQ(made.outcome, outcome);
        EXPECT_EQ(made.refusal, refusal);
        EXPECT_THAT(made.paid.rewards, IsEmpty());
        EXPECT_EQ(before, kept);
    }
    EXPECT_TRUE(database.empty());
    EXPECT_EQ(record.userRuby, 5000);
}

TEST_F(Claiming, APresentIsPaidOnceAndLeavesTheStoredValueWithTheExpiredInTheCommitOfItsReward) {
    const std::string kept = "ruby/5/a/b/202701010000";
    const std::string expired = "coin/1/옛날/b/202001010000";
    const std::string claimed = "ruby/70/c/b/202701010000";
    // Only presents still waiting get an index. The expired and the broken entry are skipped, so
    // the fourth entry is present 1.
    Mailbox mailbox = Mailbox::from(kept + "&" + expired + "&broken&" + claimed, today);

    const std::optional<Granted> paid = claimPresent(mailbox, 1, balances, database, run, saver);
    ASSERT_TRUE(paid);
    EXPECT_THAT(codesOf(*paid), ElementsAre("ruby/70"));
    EXPECT_EQ(written("rubys"), "70");
    // The claimed entry goes first and the expired one with it. The broken entry is not removed,
    // only listed as malformed.
    EXPECT_THAT(database.removed,
                ElementsAre(Pair("UserData/p/Presents", claimed), Pair("UserData/p/Presents", expired)));
    ASSERT_EQ(mailbox.presentList.size(), 1u);
    EXPECT_EQ(mailbox.presentList[0].entry, kept);
    EXPECT_THAT(mailbox.malformed, ElementsAre("broken"));

    // A second press before the mailbox is read again, and a mailbox that could not be read, list nothing there.
    database = {};
    Mailbox unread;
    EXPECT_FALSE(claimPresent(mailbox, 1, balances, database, run, saver));
    EXPECT_FALSE(claimPresent(unread, 0, balances, database, run, saver));
    EXPECT_TRUE(database.empty());
    EXPECT_EQ(record.userRuby, 70);
}

TEST(Roulette, DrawsByWeightAndNeverRollsTheTotal) {
    // The weights are 1, 0, 3 and 1. The total of 5 is never rolled, which leaves four equal
    // rolls: one for the first sector, three for the third and none for the last. So the first
    // wins about 1000 of 4000, not 800.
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
    // The fixed seed makes the draws repeat, so the test cannot fail by chance.
    Random random(7);
    std::set<RewardCode> paid;
    for (int i = 0; i < 500; ++i) {
        const Reward prize = wheelPrize(sectors[drawSector(sectors, random)].RewardValue, 1000).value();
        paid.insert(rewardCode(prize.kind, prize.amount));
    }
    // A set is sorted, so the codes are expected in alphabetical order. The coin prize is 5000000
    // for each level, here times 1000.
    EXPECT_THAT(paid, ElementsAre("coin/5000000000", "cointicket/1", "ruby/500", "upgradeStone/5", "xpticket/1"));
}

TEST(Roulette, AsksForACloverFirstAndThenForATurnLeft) {
    PlayerRecord record;
    record.eventClover = 1;
    // One turn below the daily limit of 100.
    record.eventTodayCloverCount = 99;
    EXPECT_TRUE(payForTurn(record));
    // Now both the clover and the turns are used up, and the missing clover is reported first.
    EXPECT_EQ(payForTurn(record).error(), "클로버가 부족합니다.");
    record.eventClover = 1;
    EXPECT_FALSE(turnLeftToday(record));
    EXPECT_EQ(payForTurn(record).error(), "오늘의 룰렛 사용횟수를 초과하였습니다.");
    // A turn refused by the daily limit must not take the clover.
    EXPECT_EQ(record.eventClover, 1);
}

TEST(Roulette, PaysThePrizeOfItsCodeAtThePlayersLevel) {
    PlayerRecord record;
    record.userLevel = 3;
    const XpCurve curve;
    Balances balances(record, curve);
    // Level 3 times 5000000 coins. The unknown code 7 below pays nothing and leaves the balance
    // alone.
    EXPECT_THAT(payWheelPrize(balances, 99),
                FieldsAre(ElementsAre(FieldsAre(RewardKind(Currency::coin), 15'000'000)), 0));
    EXPECT_THAT(payWheelPrize(balances, 7), FieldsAre(IsEmpty(), 0));
    EXPECT_EQ(record.usercoin, 15'000'000);
}

TEST(Roulette, CountsDownWithoutTheDays) {
    // Whole seconds, rounded down, and hours without their days: 26 hours show as 2. Less than a
    // second, or a time already past, gives an empty text.
    EXPECT_EQ(countdownText(7500ms), "00:00:07");
    EXPECT_EQ(countdownText(26h), "02:00:00");
    EXPECT_EQ(countdownText(900ms), "");
    EXPECT_EQ(countdownText(-5h), "");
}

TEST(Presents, AreSortedIntoWaitingExpiredAndMalformed) {
    // The time is 12:00. A present that ends at 12:01 still waits, while one that ends at 12:00
    // has expired. The doubled and the trailing separator each leave an empty entry, which counts
    // as malformed.
    const Mailbox mailbox = Mailbox::from(
        "ruby/5/a/b/202605011201&coin/1/a/b/202605011200&&ruby/x/a/b/202701010000&ruby/1/a/b/2027&ruby/1/a&",
        DateTime(2026, 5, 1, 12));
    ASSERT_EQ(mailbox.presentList.size(), 1u);
    EXPECT_EQ(mailbox.presentList[0].present.stored(), "ruby/5/a/b/202605011201");
    EXPECT_THAT(mailbox.expired, ElementsAre("coin/1/a/b/202605011200"));
    EXPECT_THAT(mailbox.malformed, ElementsAre("", "ruby/x/a/b/202701010000", "ruby/1/a/b/2027", "ruby/1/a", ""));
    EXPECT_TRUE(mailbox.hasClaimable());
    // Expired and broken entries alone give nothing to claim.
    EXPECT_FALSE(Mailbox::from("coin/1/a/b/202605011200&broken", DateTime(2026, 5, 1, 12)).hasClaimable());
    EXPECT_EQ(timeLeftText(26h + 5min + 40s), "1일 2시간 5분 남음");
}

TEST(Gifts, TheLargestIdleRewardDoesNotOverflow) {
    // 4320 times 258 times 500000 gold is 557280000000, which is past 32 bits; the experience
    // takes 5 in place of 500000.
    EXPECT_EQ(idleReward(4320, 258).gold.get_str(), "557280000000");
    EXPECT_EQ(idleReward(4320, 258).experience, 5572800);
}

TEST(Gifts, ACouponIsAllOfItsItemsOrNone) {
    // One bad item refuses the whole coupon, even after a good one. A trailing slash counts as an
    // empty item.
    EXPECT_THAT(couponRewards("ruby,1000/coin,5000000"), Optional(ElementsAre("ruby/1000", "coin/5000000")));
    for (const char* value : {"", "ruby,1/coin", "ruby,1/", "ruby,many", "ruby,-1", "pearl,1"}) {
        EXPECT_FALSE(couponRewards(value)) << value;
    }
}

}  // namespace
}  // namespace ew

#include <set>

#include "game/game_manager.h"
#include "game/game_scene.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// The clock starts on 2026-05-01 at noon.
class NewDay : public Play {
protected:
    static RecordKeys leftOn(const char* day) {
        return {{"Att/lastSystemAttDay", day},   {"dungeonticket/Coin", 5}, {"dungeonticket/Xp", 5},
                {"quest/day/complete", "Gacha"}, {"quest/day/Gacha", 40},   {"event/clover/eventTodayCloverCount", 9}};
    }

    int tickets() { return record().dungeons[Dungeon::Gold].tickets; }

    /// The stored day and all that goes with it.
    std::string storedDay() {
        std::string all;
        for (const auto& [key, value] : leftOn("")) all += stored(key) + ";";
        return all;
    }

    void passTheNextCheck() { wait(61); }

    /// Through the dungeon hub, by taps.
    void sweepOneGoldTicket() {
        closePopUps();
        tap("OpenDungeonPopUp");
        tap("BtnGoldDungeonClick");
        tap("OpenDungeonGetAllRewardPopUp");
        tap("CoinTicketPlusMinus(Up)");
        tap("OnCoinAllEarn");
    }

    const std::string unpaid = "2026-04-30;5;5;Gacha;40;9;";
    const std::string paid = "2026-05-01;8;8;;0;0;";
};

TEST_F(NewDay, AStartThatEndsAtAnyFramePaysAllThatItOwesExactlyOnce) {
    const auto ledger = [&] {
        std::string all = storedDay();
        for (const char* key : {"Att/LastEnter", "coins", "xp", "Att/Season1EarnAtt", "rubys"})
            all += stored(key) + ";";
        return all;
    };
    const DateTime noon = now();
    startWith();
    close();
    store(leftOn("2026-04-30"));
    store({{"Att/LastEnter", "2026-04-30-12-00"}, {"Att/Season1EarnAtt/allAttDay", 30}, {"coins", "0"}});
    const Snapshot yesterday = get("UserData/player");
    const std::string owed = ledger();

    load();
    crash();
    ASSERT_EQ(storedDay(), paid);
    ASSERT_NE(stored("coins"), "0") << "the idle reward";
    ASSERT_NE(stored("rubys"), "0") << "the previous season's bonus";
    const std::string settled = ledger();

    std::set<std::string> leftBehind;
    for (int last = 0, framesInScene = 0; framesInScene < 10; ++last) {
        SCOPED_TRACE(last);
        ASSERT_LT(last, 600);
        set("UserData/player", yesterday);
        setClock(noon);
        touchToStart();
        frames(last);
        const bool inScene = game().scene() != nullptr;
        framesInScene += inScene;
        crash();
        ASSERT_EQ(ledger(), inScene ? settled : owed);

        // One further start for each state that a run can leave, whatever its login code.
        store({{"dup", "ANYOTHER"}});
        if (!leftBehind.insert(get("UserData/player").dump()).second) continue;
        load();
        crash();
        ASSERT_EQ(ledger(), settled);
    }
}

TEST_F(NewDay, MidnightInPlayPaysAndIsStoredAtOnce) {
    options.clock = DateTime(2026, 4, 30, 23, 59, 30);
    startWith(leftOn("2026-04-30"));
    EXPECT_EQ(tickets(), 5);

    waitUntil([&] { return tickets() != 5; }, 61);
    crash();
    EXPECT_EQ(storedDay(), paid);
    load();
    EXPECT_EQ(tickets(), 8);
}

// Storing fails from the commit that pays midnight on, and works again only while the game quits: the ticket that a
// sweep spent from the new day's is stored with the gold that it paid, or the quit says that it is not.
TEST_F(NewDay, AQuitBeforeMidnightIsAnsweredStoresWhatWasSpentWithWhatItPaid) {
    options.clock = DateTime(2026, 4, 30, 23, 59, 30);
    startWith(leftOn("2026-04-30"));
    scene().systemCheck.dayChanged.connect([this] { fault(Fault::Database); });
    waitUntil([&] { return tickets() != 5; }, 61);
    sweepOneGoldTicket();
    ASSERT_EQ(tickets(), 7);
    wait(61);

    const BigInt coins = record().usercoin;
    fault(Fault::Database, false);
    close();
    EXPECT_EQ(stored("dungeonticket/Coin"), "7");
    EXPECT_EQ(stored("coins"), coins.get_str());
    EXPECT_EQ(stored("Att/lastSystemAttDay"), "2026-05-01");
}

// Another device pays the day between this one's look at the stored day and its commit, so this one takes the stored
// values back. Garbage too deep for a read lies beside the keys that it takes back, or under one of them.
TEST_F(NewDay, ATakeBackReadsOnlyTheKeysThatItNeedsAndNothingSweptComesBack) {
    std::string tooDeep;
    for (int depth = 0; depth < 40; ++depth) tooDeep += "/a";
    for (const std::string& garbage : {"junk" + tooDeep, "quest/day/Gacha" + tooDeep}) {
        SCOPED_TRACE(garbage);
        setClock(DateTime(2026, 4, 30, 23, 59, 30));
        store({{"dup", "ANYOTHER"}});
        startWith(leftOn("2026-04-30"));
        Player other(folder.path());
        scene().systemCheck.dayChanged.connect([&] {
            other.store({{"Att/lastSystemAttDay", "2026-05-01"}, {"dungeonticket/Coin", 6}, {garbage, "1"}});
        });
        waitUntil([&] { return tickets() != 5; }, 61);
        waitUntil([&] { return tickets() == 6; }, 10);

        sweepOneGoldTicket();
        wait(61);
        const bool underAHeldKey = garbage.starts_with("quest");
        EXPECT_THAT(reports(), Contains(HasSubstr("cannot be taken back")).Times(underAHeldKey ? 1 : 0));
        crash();
        load();
        EXPECT_EQ(tickets(), 5);
        crash();
    }
}

TEST_F(NewDay, MovingTheClockBackAndForthPaysNothingTwice) {
    startWith(leftOn("2026-05-01"));
    for (const int day : {2, 1, 2}) {
        setClock(DateTime(2026, 5, day, 12));
        passTheNextCheck();
        EXPECT_EQ(tickets(), 8);
    }
    restart(std::chrono::days(-1));
    EXPECT_EQ(tickets(), 8);
    EXPECT_EQ(stored("Att/lastSystemAttDay"), "2026-05-02");
}

TEST_F(NewDay, OutsideKoreaTheDevicesMidnightOnlyOpensTheAttendanceBoard) {
    const TimeZone london("UTC0");
    options.clock = DateTime(2026, 5, 1, 8, 59, 30);
    startWith(leftOn("2026-05-01"));
    passTheNextCheck();
    EXPECT_EQ(tickets(), 5);
    EXPECT_THAT(controls(), testing::Contains(testing::StartsWith("AttendancePopUp::")));
    EXPECT_THAT(stored("Att/LastEnter"), testing::StartsWith("2026-05-01-09-0")) << "by the server's clock";
}

TEST_F(NewDay, WithoutTheServersTimeItStaysDue) {
    fault(Fault::Time);
    startWith(leftOn("2026-04-30"));
    passTheNextCheck();
    EXPECT_EQ(storedDay(), unpaid);

    fault(Fault::Time, false);
    fault(Fault::Database);
    passTheNextCheck();
    EXPECT_EQ(tickets(), 5) << "the stored day could not be read";

    fault(Fault::Database, false);
    passTheNextCheck();
    EXPECT_EQ(storedDay(), paid);
}

}  // namespace
}  // namespace ew

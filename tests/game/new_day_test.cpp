#include <fmt/core.h>

#include <set>
#include <tuple>

#include "support/day_of_claims.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "progression/growth/dungeons.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;
using testing::SizeIs;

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

// Storing fails from the commit that pays midnight on. Until it is answered, no claim takes from or gives to what the
// new day pays; once it is, they all work.
TEST_F(NewDay, WhileTheNewDayIsUnansweredNoClaimTakesOrGivesWhatItPays) {
    options.clock = DateTime(2026, 4, 30, 23, 59, 30);
    RecordKeys keys = dayBeforeClaims();
    keys.insert(keys.end(), {{"event/clover/eventClover", "5"}, {"Presents", "cointicket/2/선물/내용/202701010000"}});
    startWith(keys);
    // The mailbox is read before midnight: reads wait for the commits before them, and so for the reset's answer.
    tap("OpenPostPopUp");
    scene().systemCheck.dayChanged.connect([this] { fault(Fault::Database); });
    waitUntil([&] { return tickets() == 8; }, 61);
    drawForTheQuest(*this);
    const auto claimable = [this] {
        const PlayerRecord& now = record();
        return std::tuple(now.dungeons, now.questTDCompleteList, now.eventTodayCloverCount, now.eventClover,
                          now.usercoin, now.userRuby, stored("Presents"));
    };
    const auto before = claimable();
    alerts();

    const auto tryEach = [this] {
        sweepAndClaimTheDrawQuest(*this);
        tap("OpenEventPopUp");
        tap("TurnWheelButtonClick");
        closePopUps();
    };
    tap("AttendancePopUp::CloseAttendancePopUp");
    tap("Present::GetPresent(0)");
    tryEach();
    tap("OpenDungeonPopUp");
    tap("BtnGoldDungeonClick");
    tap("GoldDungeonClick(1)");
    tap("StartDundeon");
    tap("CanCelDundeon");
    closePopUps();
    EXPECT_EQ(claimable(), before);
    EXPECT_THAT(alerts(), AllOf(SizeIs(5), Each(Pair("알림!", kDayBeingChecked))));

    fault(Fault::Database, false);
    waitUntil([this] { return !game().context.saver.holdsDailyReset(); });
    tap("OpenPostPopUp");
    wait(0.3);
    tap("Present::GetPresent(0)");
    tryEach();
    wait(5);
    EXPECT_THAT(alerts(), Not(Contains(Pair("알림!", kDayBeingChecked))));
    close();
    load();
    const StoredClaims claims = StoredClaims::of(*this);
    EXPECT_EQ(claims.sweeps, 1);
    EXPECT_EQ(claims.questsPaid, 1);
    EXPECT_TRUE(claims.questMarked);
    EXPECT_EQ(stored("event/clover/eventTodayCloverCount"), "1");
    EXPECT_EQ(stored("Presents"), "");
}

// Storing fails from the commit that pays midnight on, and the player tries the day's claims; a minute's save is kept.
// Storing comes back, and the game stops at each of the frames that follow, with the claims tried again or not.
TEST_F(NewDay, NoStopAfterStoringComesBackStoresAClaimApartFromWhatPaysForIt) {
    for (int run = 0; run < 16; ++run) {
        const int stopAt = run / 2;
        const bool triedAgain = run % 2 == 1;
        SCOPED_TRACE(fmt::format("stops at frame {}, {}", stopAt, triedAgain ? "tried again" : "not tried again"));
        setClock(DateTime(2026, 4, 30, 23, 59, 30));
        startWith(dayBeforeClaims());
        scene().systemCheck.dayChanged.connect([this] { fault(Fault::Database); });
        waitUntil([&] { return tickets() == 8; }, 61);
        drawForTheQuest(*this);
        sweepAndClaimTheDrawQuest(*this);
        // A minute's save is kept with all that it holds.
        wait(61);

        fault(Fault::Database, false);
        frames(stopAt);
        if (triedAgain) sweepAndClaimTheDrawQuest(*this);
        crash();

        load();
        expectEachClaimWithWhatPaysForIt(*this);
        crash();
    }
}

// Another device pays the day while this one's reset waits for storing, so this one takes the stored values back.
// Garbage nested too deeply lies beside the keys that it takes back, or under one of them, and is read as missing.
TEST_F(NewDay, ADayThatAnotherDevicePaidMeanwhilePaysNothingTwice) {
    std::string tooDeep;
    for (int depth = 0; depth < 40; ++depth) tooDeep += "/a";
    for (const std::string& garbage : {"junk" + tooDeep, "quest/day/Gacha" + tooDeep}) {
        SCOPED_TRACE(garbage);
        setClock(DateTime(2026, 4, 30, 23, 59, 30));
        store({{"dup", "ANYOTHER"}});
        startWith(dayBeforeClaims());
        Player other(folder.path());
        scene().systemCheck.dayChanged.connect([&] {
            fault(Fault::Database);
            other.store({{"Att/lastSystemAttDay", "2026-05-01"},
                         {"dungeonticket/Coin", 2},
                         {"quest/day/complete", "Gacha"},
                         {garbage, "1"}});
        });
        waitUntil([&] { return tickets() == 8; }, 61);
        drawForTheQuest(*this);
        sweepAndClaimTheDrawQuest(*this);
        EXPECT_EQ(tickets(), 8);

        fault(Fault::Database, false);
        waitUntil([&] { return tickets() == 2; }, 10);
        sweepAndClaimTheDrawQuest(*this);
        wait(61);
        EXPECT_THAT(reports(), Not(Contains(HasSubstr("cannot be taken back"))));
        crash();
        load();
        EXPECT_EQ(tickets(), 0);
        const StoredClaims claims = StoredClaims::of(*this);
        EXPECT_EQ(claims.questsPaid, 0) << "the other device claimed it";
        EXPECT_EQ(stored("coins"), sweepAmount(record(), Dungeon::Gold, 2).get_str()) << "the 2 that it left";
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

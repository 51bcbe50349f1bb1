#include "support/day_of_claims.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres.h"
#include "platform/services/files.h"
#include "platform/services/settings_file.h"
#include "progression/growth/dungeons.h"
#include "record/record_saver.h"
#include "support/cut_proxy.h"
#include "support/other_players.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kCommit = "emberwand.commit(";

/// A hosted player whose line to the server runs through a relay that fails as the test asks, a minute before the new
/// day that `dayBeforeClaims` leads up to.
class HostedNewDay : public Play {
protected:
    HostedNewDay() {
        HostedSettings throughRelay = signIn;
        throughRelay.port = relay.port();
        options.platform.settingsFile = folder / "hosted.toml";
        EXPECT_TRUE(replaceFile(options.platform.settingsFile, settingsText({.hosted = throughRelay})));
        options.clock = DateTime(2026, 4, 30, 23, 59, 30);
    }

    /// Until the reset is paid in memory, with the answer to its commit lost and the line down. Later days pass as
    /// they come.
    void loseTheResetsAnswer(const std::function<void()>& meanwhile = [] {}) {
        startWith(dayBeforeClaims());
        othersHavePlayed();
        scene().systemCheck.dayChanged.connect([this, meanwhile, once = true]() mutable {
            if (!std::exchange(once, false)) return;
            meanwhile();
            relay.cutNextAnswer(std::string(kCommit));
        });
        waitUntil([this] { return record().dungeons[Dungeon::Gold].tickets == 8; }, 61);
        ASSERT_TRUE(relay.awaitCut());
        drawForTheQuest(*this);
        alerts();
        sweepAndClaimTheDrawQuest(*this);
        EXPECT_THAT(alerts(), testing::Contains(testing::Pair("알림!", kDayBeingChecked)));
        EXPECT_EQ(record().dungeons[Dungeon::Gold].tickets, 8);
        // A minute's save is kept with all that it holds.
        wait(61);
    }

    /// As another device would, with the console: pays the new day and leaves 2 tickets, and claims the draw quest.
    static void payTheDayElsewhere(World& console, bool claimsTheQuest) {
        const Path node("UserData/player");
        console.database().set(node / "Att/lastSystemAttDay", "2026-05-01");
        console.database().set(node / "dungeonticket/Coin", 2);
        if (claimsTheQuest) console.database().set(node / "quest/day/complete", "Gacha");
        ASSERT_TRUE(console.database().flush(5s));
    }

    void othersHavePlayed() {
        storeOthersWhoHavePlayed(*this, openHostedWorld(server.operatorSignIn(), {.console = true})->database());
    }

    ThrowawayServer server;
    const HostedSettings signIn = server.addPlayer("player");
    CutProxy relay{signIn.port};
};

// The reset's answer is lost, and the line comes back only as the game quits: the quit's first commit stores the reset
// and is answered, and the line drops again right before its second.
TEST_F(HostedNewDay, ALostAnswerAndALineCutBeforeTheQuitsSecondCommitPayNothingTwice) {
    loseTheResetsAnswer();
    relay.cutBefore(std::string(kCommit), 1);
    relay.reopen();
    EXPECT_FALSE(driver().close()) << "the quit says that it could not store";
    crash();
    relay.reopen();
    load();
    expectEachClaimWithWhatPaysForIt(*this);
}

// The line comes back only while the game quits, and the quit's commit reaches the server after the quit gave up on it.
TEST_F(HostedNewDay, AQuitsCommitThatLandsAfterTheQuitGaveUpPaysNothingTwice) {
    loseTheResetsAnswer();
    relay.holdUp(std::string(kCommit), 5500ms);
    relay.reopen();
    EXPECT_FALSE(driver().close()) << "the quit waits 5 s";
    crash();
    std::this_thread::sleep_for(1s);
    load();
    expectEachClaimWithWhatPaysForIt(*this);
}

// Between this device's look at the stored day and its commit, another one pays the day and claims the draw quest,
// leaving 2 tickets; the answer that says so is lost.
TEST_F(HostedNewDay, ARefusedResetWhoseAnswerIsLostPaysNothingTwice) {
    const auto console = openHostedWorld(server.operatorSignIn(), {.console = true});
    loseTheResetsAnswer([&] { payTheDayElsewhere(*console, true); });
    relay.reopen();
    waitUntil([this] { return record().dungeons[Dungeon::Gold].tickets == 2; }, 20);
    sweepAndClaimTheDrawQuest(*this);
    close();
    load();
    EXPECT_EQ(stored("dungeonticket/Coin"), "0");
    EXPECT_EQ(stored("coins"), sweepAmount(record(), Dungeon::Gold, 2).get_str());
    EXPECT_EQ(stored("rubys"), "0") << "the other device claimed the quest";
}

// As above, and a plain SQL client has stored a key that no read can give under the tickets: they stay unsaved and
// nothing may spend from the day, since this device's 8 would pay it a second time.
TEST_F(HostedNewDay, AResetThatCannotBeTakenBackPaysNothingTwice) {
    const auto console = openHostedWorld(server.operatorSignIn(), {.console = true});
    postgres::Connection operators({.server = server.operatorSignIn()});
    loseTheResetsAnswer([&] {
        payTheDayElsewhere(*console, true);
        ASSERT_TRUE(
            operators.query("INSERT INTO emberwand.nodes VALUES ('/UserData/player/dungeonticket/Coin/a.b', '1')"));
    });
    relay.reopen();
    int reported = 0;
    const auto reportedYet = [&] {
        reported += static_cast<int>(std::ranges::count_if(reports(), [](const std::string& report) {
            return report.find("cannot be taken back") != std::string::npos;
        }));
        return reported > 0;
    };
    waitUntil(reportedYet, 20);
    wait(5);
    reportedYet();
    EXPECT_EQ(reported, 1);
    alerts();
    sweepAndClaimTheDrawQuest(*this);
    EXPECT_THAT(alerts(), testing::Contains(testing::Pair("알림!", kDayBeingChecked)));
    close();
    const auto tickets =
        operators.query("SELECT value FROM emberwand.nodes WHERE path = '/UserData/player/dungeonticket/Coin'");
    ASSERT_TRUE(tickets && tickets->count() == 1);
    EXPECT_EQ(tickets->text(0, 0), "2");
    EXPECT_EQ(stored("coins"), "0");
    EXPECT_EQ(stored("rubys"), "0");
}

// The operators suspend the player a moment before midnight, with a sweep not saved yet, and lift it three minutes
// later. The reset's commit is refused whole, which says nothing of the day: it is paid again once the saves are
// stored, on the tickets that the sweep left, and the quit then says that all is stored.
TEST_F(HostedNewDay, ASuspensionAcrossMidnightThatIsLiftedLaterPaysNothingTwice) {
    const auto console = openHostedWorld(server.operatorSignIn(), {.console = true});
    const Path ban("UserData/player/ban/userban");
    const auto suspend = [&](const char* suspended) {
        console->database().set(ban, suspended);
        ASSERT_TRUE(console->database().flush(5s));
    };
    startWith(dayBeforeClaims());
    othersHavePlayed();
    wait(15);
    suspend("1");
    sweepAndClaimTheDrawQuest(*this);
    ASSERT_EQ(record().dungeons[Dungeon::Gold].tickets, 0);
    const BigInt sweptGold = record().usercoin;
    ASSERT_GT(sweptGold, 0);

    waitUntil([this] { return game().context.run.isUserBan; }, 61);
    wait(150);
    suspend("0");
    waitUntil([this] { return record().dungeons[Dungeon::Gold].tickets == kTicketsPerDay; }, 70);
    close();
    load();
    EXPECT_EQ(stored("Att/lastSystemAttDay"), "2026-05-01");
    EXPECT_EQ(stored("dungeonticket/Coin"), std::to_string(kTicketsPerDay)) << "the sweep's tickets stay spent";
    EXPECT_EQ(stored("coins"), sweptGold.get_str());
}

// Another device pays the day between this one's look and its commit, and the reads that would take the reset back
// fail for 8 s as the line dies again. They are tried until storage answers, and the next day is paid on what they
// read, not on this device's day that was never stored.
TEST_F(HostedNewDay, ATakeBackWhoseReadsFailForSecondsFinishesBeforeTheNextDayIsPaid) {
    const auto console = openHostedWorld(server.operatorSignIn(), {.console = true});
    loseTheResetsAnswer([&] { payTheDayElsewhere(*console, false); });
    relay.cutBefore("emberwand.read(");
    relay.reopen();
    wait(2);
    ASSERT_TRUE(relay.awaitCut());
    wait(8);
    relay.reopen();
    waitUntil([this] { return record().dungeons[Dungeon::Gold].tickets == 2; }, 20);

    setClock(DateTime(2026, 5, 1, 23, 59, 50));
    waitUntil([this] { return record().dungeons[Dungeon::Gold].tickets == 2 + kTicketsPerDay; }, 70);
    EXPECT_THAT(reports(), testing::Not(testing::Contains(testing::HasSubstr("cannot be taken back"))));
    close();
    load();
    EXPECT_EQ(stored("Att/lastSystemAttDay"), "2026-05-02");
    EXPECT_EQ(stored("dungeonticket/Coin"), std::to_string(2 + kTicketsPerDay));
}

}  // namespace
}  // namespace ew

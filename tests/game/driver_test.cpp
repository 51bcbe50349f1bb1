/*
 * Checks the test driver itself: that runs end, time passes, taps fail and faults act as the other
 * tests rely on. Changes made to record() live in memory until a save or an orderly restart stores
 * them.
 */
#include "game/game_manager.h"
#include "support/play.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

using Driving = Play;

TEST_F(Driving, ANewPlayerIsFoundAgainAtTheNextStart) {
    startAsNewPlayer();
    record().userRuby = 4321;

    restart();

    EXPECT_EQ(stored("usernickname"), "마법사");
    EXPECT_EQ(record().userRuby, 4321);
}

TEST_F(Driving, ACrashSavesNothing) {
    startWith({{"rubys", "7"}});
    record().userRuby = 4321;

    crash();

    EXPECT_EQ(stored("rubys"), "7");
}

TEST_F(Driving, TimePassesExactlyAtTheGamesFrameRate) {
    startWith();
    const Scheduler& time = game().context.time;
    const auto framesOfAMinute = [&] {
        const DateTime before = now();
        const std::uint64_t first = time.frame();
        wait(60);
        // A sixtieth of a second has no exact decimal value, so the sum of the frames is rounded
        // before it is compared.
        EXPECT_EQ(std::chrono::round<std::chrono::microseconds>(now() - before), 60s);
        return time.frame() - first;
    };

    // 3600 frames in 60 seconds are 60 a second; power save below drops to 10.
    EXPECT_EQ(framesOfAMinute(), 3600);
    tap("OpenOfflineModePopUp");
    EXPECT_EQ(framesOfAMinute(), 600);
}

TEST_F(Driving, ATapThatCannotLandSaysWhy) {
    startWith();
    EXPECT_THAT(driver().tap("saveAndExit").error(), HasSubstr("hidden"));
    tap("OpenSettingPopUpp");
    wait(0.5);
    EXPECT_THAT(driver().tap("OpenOfflineModePopUp").error(), HasSubstr("covered"));
    EXPECT_THAT(driver().type("saveAndExit", "x").error(), HasSubstr("not an input field"));
}

TEST_F(Driving, OnlyDeliveredReportsCount) {
    registerPlayer();
    load();
    // Reading the reports here also takes them off the list, so the check for none below sees just
    // the lost one.
    EXPECT_THAT(reports(), Contains(HasSubstr("<유저 접속>")));

    fault(Fault::Http);
    game().context.reports.SendToDiscord("lost", ReportChannel::StartUp);
    frames(2);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Driving, ASaveKeptThroughADatabaseFaultIsStoredWhenItEnds) {
    startWith({{"rubys", "7"}});
    fault(Fault::Database);
    record().userRuby = 8;
    game().context.saver.Save();
    frames();
    EXPECT_EQ(stored("rubys"), "7");

    // No second Save is called: the one held back must go through by itself.
    fault(Fault::Database, false);

    EXPECT_EQ(stored("rubys"), "8");
}

}  // namespace
}  // namespace ew

#include <thread>

#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres.h"
#include "platform/services/database.h"
#include "platform/services/files.h"
#include "platform/services/settings_file.h"
#include "support/play.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

/// Just long enough for the system check to save.
constexpr double kUntilSaved = 61;
constexpr std::string_view kChatGreeting = "채팅에 연결되었습니다";

class HostedPlay : public Play {
protected:
    HostedPlay() { signInWith(signIn); }

    void signInWith(const HostedSettings& hosted) {
        options.platform.settingsFile = folder / "hosted.toml";
        ASSERT_TRUE(replaceFile(options.platform.settingsFile, settingsText({.hosted = hosted})));
    }

    /// Marks a key from the middle of the save and one near its end.
    static void progress(Player& player, int mark) {
        player.record().userRuby = mark;
        player.record().relics[RelicCode::relicsXpValue].count = mark;
    }
    std::string storedProgress() { return stored("rubys") + " " + stored("Relics/Count/XpValue"); }

    ThrowawayServer server;
    const HostedSettings signIn = server.addPlayer("player");
};

TEST_F(HostedPlay, AServerThatCrashesInMidPlayKeepsTheRecordAndGetsTheLaterProgress) {
    startAsNewPlayer();
    progress(*this, 1);
    wait(kUntilSaved);
    ASSERT_EQ(storedProgress(), "1 1");

    // With the game's next save still to come, the record is as the last one left it.
    const std::string saved = get("UserData/player").dump();
    server.crash();
    server.restart();
    EXPECT_EQ(get("UserData/player").dump(), saved);

    // The system check goes on without a server, so this save is made and kept.
    server.crash();
    progress(*this, 2);
    wait(kUntilSaved);
    server.restart();
    frames();
    EXPECT_EQ(storedProgress(), "2 2");

    progress(*this, 3);
    restart();
    EXPECT_EQ(record().userRuby, 3);
}

// The player is told in their own words why saving fails: the server is gone, or it turns the player away.
TEST_F(HostedPlay, SaysWhetherTheServerIsAwayOrRefusesTheSave) {
    startWith();
    const auto toldWhy = [this] {
        std::vector<std::string> why;
        for (const auto& [title, text] : alerts()) {
            if (title == "저장 실패!") why.push_back(text);
        }
        return why;
    };
    server.crash();
    wait(kUntilSaved);
    EXPECT_THAT(toldWhy(), testing::ElementsAre(testing::EndsWith("(서버에 연결할 수 없습니다)")));
    server.restart();
    waitUntil([this] { return !game().context.services.database.failing(); });

    postgres::Connection operators({.server = server.operatorSignIn()});
    ASSERT_TRUE(operators.query("ALTER ROLE player NOLOGIN"));
    ASSERT_TRUE(operators.query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'player'"));
    wait(kUntilSaved);
    EXPECT_THAT(toldWhy(), testing::ElementsAre(testing::EndsWith("(서버가 저장을 거부했습니다)")));
}

// Both devices play at once, chat and all, for as long as it takes the first to find the newer login code at its
// check: then it quits as a failed save does, and nothing of its own is stored any more.
TEST_F(HostedPlay, ASecondDeviceSignsInWhileTheFirstPlaysOnAndTheFirstThenQuits) {
    startWith();
    waitUntil([this] { return shows(kChatGreeting); });
    progress(*this, 1);
    wait(kUntilSaved);
    ASSERT_EQ(storedProgress(), "1 1");

    const TempFolder elsewhere;
    Player second(elsewhere.path());
    second.options.platform.settingsFile = options.platform.settingsFile;
    second.touchToStart();
    // A frame of the first for each of the second's. A sign-in or a chat that waits for the server's connections
    // blocks its frames for seconds each, and then fails.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    second.waitUntil([&] {
        if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("the second device waits");
        frames();
        return second.game().scene() && second.shows(kChatGreeting);
    });
    progress(second, 2);
    second.game().context.saver.Save();
    second.frames();
    EXPECT_EQ(storedProgress(), "2 2");

    progress(*this, 3);
    game().context.saver.Save();
    waitUntil([this] { return canTap("DupPopUp::gameStop"); }, kUntilSaved);
    EXPECT_THAT([this] { wait(30); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("another device plays this record")));
    EXPECT_TRUE(driver().ended());
    EXPECT_EQ(storedProgress(), "2 2");
}

// With its chat off a game's storage sends nothing between two checks, and the pooler closes a connection that has
// sent nothing for 30 s. The next check reads and saves over a new one.
TEST_F(HostedPlay, AGameWhoseIdleConnectionThePoolerClosedSavesOn) {
    startWith();
    game().context.services.chat.disconnect();
    progress(*this, 1);
    wait(kUntilSaved);
    ASSERT_EQ(storedProgress(), "1 1");

    std::this_thread::sleep_for(std::chrono::seconds(32));
    progress(*this, 2);
    wait(kUntilSaved);
    EXPECT_EQ(storedProgress(), "2 2");
    for (const auto& [title, text] : alerts()) EXPECT_NE(title, "저장 실패!") << text;
}

TEST_F(HostedPlay, ASuspendedPlayersSavesAreRefusedOnceAndTheLossIsTold) {
    startAsNewPlayer();
    progress(*this, 1);
    wait(kUntilSaved);
    ASSERT_EQ(storedProgress(), "1 1");

    const auto console = openHostedWorld(server.operatorSignIn(), {.console = true});
    console->database().set(Path("UserData/player/ban/userban"), "1");
    ASSERT_TRUE(console->database().flush(std::chrono::seconds(5)));
    int calledKept = 0;
    scene().systemCheck.saved.connect([&calledKept] { ++calledKept; });
    progress(*this, 2);
    wait(kUntilSaved);
    EXPECT_TRUE(shows("계정이 정지되었습니다"));
    EXPECT_EQ(calledKept, 0) << "no refused save is called kept";
    EXPECT_EQ(storedProgress(), "1 1");
    EXPECT_EQ(game().context.services.database.failing(), std::nullopt) << "a refused save is not tried again";
    const Result<> closed = driver().close();
    ASSERT_FALSE(closed);
    EXPECT_THAT(closed.error(), testing::HasSubstr("no permission"));
    EXPECT_EQ(closed.failure().cause, Failure::Cause::Suspended) << "so the closing notice says why";
}

TEST_F(HostedPlay, AWrongPasswordOrAnAbsentServerStopsTheLoadingAndSaysWhich) {
    HostedSettings mistyped = signIn;
    mistyped.password += "x";
    signInWith(mistyped);
    touchToStart();
    waitUntil([this] { return shows("비밀번호가 올바르지 않습니다"); });
    close();

    server.crash();
    signInWith(signIn);
    touchToStart();
    waitUntil([this] { return shows("서버에 연결할 수 없습니다"); });
    EXPECT_THAT(overflows(), testing::IsEmpty());
}

}  // namespace
}  // namespace ew

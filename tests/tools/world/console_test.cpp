/*
 * Tests the emberwand-world program as an operator uses it: through a shell, judged by exit code,
 * output and error text. Each test has its own folder, which is the data directory as well as the
 * place for both output files. Without other settings the commands work on that folder's world;
 * the tests that need a real server start one and pass its operator file. What a command did is
 * then read back with a second command or by SQL.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "platform/engine/install.h"
#include "platform/hosted/postgres.h"
#include "platform/services/files.h"
#include "support/temp_folder.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

class WorldConsole : public testing::Test {
protected:
    /// Runs emberwand-world on the folder and gives its exit code.
    int run(std::string_view arguments) {
        // The program is found relative to the share folder, so it must be installed and not just
        // built.
        const auto program = shareFolder() / "../../bin/emberwand-world";
        const std::string command = fmt::format("'{0}' {1} --data-dir '{2}' >'{2}/out' 2>'{2}/errors'",
                                                program.string(), arguments, folder.path().string());
        const int status = std::system(command.c_str());
        // Both files are overwritten by each run, so `out` and `errors` hold the latest one only.
        out = *readFile(folder / "out");
        errors = *readFile(folder / "errors");
        // -1 stands for a program that did not exit by itself, such as one ended by a signal, and
        // so matches no expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempFolder folder;
    std::string out;
    std::string errors;
};

TEST_F(WorldConsole, SetsPublishesAndGets) {
    ASSERT_EQ(run(R"(set UserData/ann '{"usernickname": "마법사", "xp": "12"}')"), 0) << errors;
    ASSERT_EQ(run("get UserData/ann/_xpNowRanking"), 0);
    EXPECT_EQ(out, "null\n");
    ASSERT_EQ(run("publish-rankings"), 0);
    // The path starts with a slash here and has none above: both forms are accepted.
    ASSERT_EQ(run("get /GameData/XpRankingNow"), 0);
    EXPECT_EQ(out, "\"ann/마법사/12/1\"\n");
}

TEST_F(WorldConsole, AddPlayerPrintsPrivateSettingsThatCarryAPlayersRights) {
    namespace fs = std::filesystem;
    const ThrowawayServer server;
    ASSERT_EQ(run(fmt::format("--settings '{}' add-player ann", server.operatorFile().string())), 0) << errors;
    // The shell creates this file with its usual rights, so the program itself has to narrow them
    // before the settings are of use to others.
    EXPECT_EQ(fs::status(folder / "out").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Under this name in the data directory the settings are picked up without --settings, so the
    // next runs sign in as ann. She may write her own node, but neither the game's data nor the
    // rankings.
    fs::rename(folder / "out", folder / "settings.toml");
    EXPECT_EQ(run("set UserData/ann/xp 1"), 0) << errors;
    EXPECT_EQ(run("set GameData/maintainance 1"), 1);
    EXPECT_EQ(run("publish-rankings"), 1);
}

TEST_F(WorldConsole, RefusesAWorldOfAnotherSchemaAsTheGameDoes) {
    const ThrowawayServer server;
    postgres::Connection operators({server.operatorSignIn()});
    // Replaces the server's sign-in by one that reports schema 9, which the program must refuse.
    ASSERT_TRUE(
        operators.query("CREATE OR REPLACE FUNCTION emberwand.sign_in(OUT player text, OUT schema_version int)"
                        " LANGUAGE sql AS $$ SELECT session_user::text, 9 $$"));
    const std::string settings = fmt::format("--settings '{}' ", server.operatorFile().string());
    // A read, a write and the publishing, since each must check the schema before it does
    // anything.
    for (const char* command : {"get GameData", "set UserData/ann/ban/userban '\"1\"'", "publish-rankings"}) {
        EXPECT_EQ(run(settings + command), 1) << command;
        EXPECT_THAT(errors, testing::HasSubstr("schema 9")) << command;
    }
    // ^@ means "starts with". No player's node may exist, or the refused set would have written
    // after all.
    const auto players = operators.query("SELECT count(*) FROM emberwand.nodes WHERE path ^@ '/UserData/'");
    ASSERT_TRUE(players);
    EXPECT_EQ(players->text(0, 0), "0");
}

TEST_F(WorldConsole, BadInputGetsOneLineAndChangesNothing) {
    // The whole world is taken before and after, so a change anywhere would show.
    ASSERT_EQ(run("get /"), 0);
    const std::string before = out;
    // Bad paths, broken JSON, a key with a slash in it, and writes to the root. The last command
    // is well formed, but this folder's world is not a hosted one.
    for (const char* arguments : {"get a.b", "set a//b 1", "set GameData '{'", R"(set GameData '{"a/b": 1}')",
                                  "set '' null", "set / 1", "add-player ann"}) {
        EXPECT_EQ(run(arguments), 1) << arguments;
        EXPECT_EQ(out, "");
        // Exactly one line break: a message is required, and a usage text or a trace would be too
        // much.
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    }
    ASSERT_EQ(run("get /"), 0);
    EXPECT_EQ(out, before);
}

/// Another operator's statement holds the row for as long as asked, and this one must wait for it.
TEST_F(WorldConsole, WaitsAsLongAsTheServerMayAndAWriteReportedFailedStaysUnstored) {
    using namespace std::chrono_literals;
    const ThrowawayServer server;
    const std::string settings = fmt::format("--settings '{}' ", server.operatorFile().string());
    // The row must exist first, because FOR UPDATE locks only rows it finds.
    ASSERT_EQ(run(settings + R"(set UserData/ann/ban/userban '"0"')"), 0) << errors;
    // The DO block is one statement, so its lock lasts until pg_sleep returns. The holder has its
    // own connection, with 60 s of patience to outlast the longest sleep of 36 s. `seconds` is
    // captured by value, as the thread outlives this call.
    const auto holdFor = [&](int seconds) {
        return std::thread([&server, seconds] {
            postgres::Connection holder({.server = server.operatorSignIn(), .patience = 60s});
            (void)holder.query(fmt::format("DO $$ BEGIN PERFORM FROM emberwand.nodes "
                                           "WHERE path = '/UserData/ann/ban/userban' FOR UPDATE; "
                                           "PERFORM pg_sleep({}); END $$",
                                           seconds)
                                   .c_str());
        });
    };
    postgres::Connection watcher({server.operatorSignIn()});
    // Polls for up to 100 times 50 ms, about 5 s, until the holder sleeps and so has the lock.
    // Without this the console could write first and never have to wait.
    const auto awaitHolder = [&] {
        for (int tries = 0; tries < 100; ++tries) {
            const auto sleeping = watcher.query("SELECT FROM pg_stat_activity WHERE wait_event = 'PgSleep'");
            if (sleeping && sleeping->count() == 1) return;
            std::this_thread::sleep_for(50ms);
        }
        FAIL() << "the row was not held";
    };

    std::thread holding = holdFor(8);
    awaitHolder();
    EXPECT_EQ(run(settings + R"(set UserData/ann/ban/userban '"1"')"), 0) << errors;
    // The thread must be joined before `holding` is assigned again; assigning over a running one
    // ends the program.
    holding.join();
    ASSERT_EQ(run(settings + "get UserData/ann/ban/userban"), 0);
    EXPECT_EQ(out, "\"1\"\n");

    // Longer than the server gives an operator's statement.
    holding = holdFor(36);
    awaitHolder();
    EXPECT_EQ(run(settings + R"(set UserData/ann/ban/userban '"2"')"), 1);
    // With the lock gone, a write still queued at the server would now go through. Reading only
    // after this shows that the failed one was really given up.
    holding.join();
    ASSERT_EQ(run(settings + "get UserData/ann/ban/userban"), 0);
    EXPECT_EQ(out, "\"1\"\n");
}

}  // namespace
}  // namespace ew

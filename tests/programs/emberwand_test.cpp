/*
 * Runs the real game program as a process and judges it by its output, exit code, log and stored
 * data. Some tests give it no display, so that it stops early; the last one starts a virtual X
 * server, clicks into the window and ends the game with a signal. These tests run in real time, so
 * they poll for a result and don't step a clock.
 */
#include <fmt/core.h>

#include <thread>

#include "platform/services/files.h"
#include "process.h"
#include "support/play.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::MatchesRegex;

class GameProgram : public Play {
protected:
    /// On no display but this one, and with no sound device.
    std::string game(const std::string& display, const std::string& arguments = "") const {
        // The arguments reach the shell unquoted, which lets callers add redirections such as
        // 2>&1.
        return fmt::format(
            "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY={} SDL_AUDIODRIVER=alsa "
            "AUDIODEV=no_such_card {} --data-dir '{}' {}",
            display, program("emberwand"), folder.path().string(), arguments);
    }

    /// In real time, trying again and again.
    static bool eventually(const std::function<bool()>& condition) {
        // Polls for up to 60 s. The condition may act as well as look: the click below is repeated
        // on each try.
        for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
            if (condition()) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
};

TEST_F(GameProgram, TellsItsVersionWithoutADisplay) {
    // With no display to open, this passes only if the version is printed before a window is
    // needed.
    Process process(game("", "--version"));
    EXPECT_EQ(process.readAll(), fmt::format("Emberwand {}\n", applicationVersion()));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(GameProgram, WhatKeepsItFromStartingIsToldInOneLine) {
    // There is no display in any of these cases, so a fault other than "no display" must be found
    // before the window is opened. The message must be a single line and the exit code 1.
    const auto expectRefusal = [&](const std::string& reason) {
        Process process(game("", "2>&1"));
        EXPECT_THAT(process.readAll(), MatchesRegex("emberwand: [^\n]*" + reason + "[^\n]*\n"));
        EXPECT_EQ(process.exitCode(), 1);
    };
    expectRefusal("no display");

    const std::string diary(5000, 'x');
    ASSERT_TRUE(replaceFile(folder / "world.sqlite", diary));
    expectRefusal("not a database");
    EXPECT_EQ(*readFile(folder / "world.sqlite"), diary);

    // The bad world file is still in place, so this also shows that the settings are read before
    // the world.
    ASSERT_TRUE(replaceFile(folder / "settings.toml", "[game]\nstore_page ="));
    expectRefusal("settings.toml, line 2");
}

class GameInAWindow : public GameProgram, public testing::WithParamInterface<int> {};

TEST_P(GameInAWindow, ARealClickStartsItAndASignalSavesIt) {
    // With -displayfd 1, Xvfb picks a free display and writes its number to standard output, where
    // the next line reads it. An empty line means that it did not start.
    Process server("Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null");
    const std::string number = server.readLine();
    ASSERT_NE(number, "") << "Xvfb did not start";
    const std::string display = ":" + number;
    registerPlayer();
    Process process(game(display, fmt::format("2>'{}'", (folder / "log").string())));

    // The window opens in the middle of the screen.
    const auto clickedIntoTheGame = [&] {
        Process(fmt::format("env DISPLAY={} xdotool mousemove 512 384 click 1", display)).exitCode();
        const Result<std::string> reports = readFile(folder / "reports.log");
        return reports && reports->find("<유저 접속>") != std::string::npos;
    };
    ASSERT_TRUE(eventually(clickedIntoTheGame)) << *readFile(folder / "log");
    ASSERT_TRUE(eventually([&] { return !stored("Att/lastSystemAttDay").empty(); }));
    // Clears the coins behind the running game's back. They can return only if the game saves
    // again when the signal arrives.
    store({{"coins", Snapshot()}});

    process.signal(GetParam());

    EXPECT_EQ(process.exitCode(), 0) << *readFile(folder / "log");
    EXPECT_NE(stored("coins"), "");
    // The missing sound device is reported once in the game's own words, without the ALSA
    // library's messages.
    EXPECT_THAT(*readFile(folder / "log"),
                AllOf(HasSubstr("[Warning] no sound device"), Not(HasSubstr("ALSA lib")), Not(HasSubstr("[Debug]"))));
}

INSTANTIATE_TEST_SUITE_P(, GameInAWindow, testing::Values(SIGINT, SIGTERM));

}  // namespace
}  // namespace ew

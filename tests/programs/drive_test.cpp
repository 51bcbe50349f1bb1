/*
 * Plays the game through its command-line driver, which takes one command per line and answers
 * each with one line of JSON. Each process has its own clock, which `clock` sets and `wait` moves
 * on, while processes on one folder share the stored world. The tests cover the command language,
 * the log, the ways to exit, and two devices or players at once.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <regex>

#include "platform/services/files.h"
#include "process.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;

/// One player's process.
struct Drive {
    // The shell runs this line, so the folder's path must not contain a single quote. The POSIX
    // zone KST-9 means nine hours ahead of UTC, and the fixed seed and clock make runs alike.
    // `2>>` appends, so several processes on one folder can share the log.
    Drive(const std::filesystem::path& dataDir, const std::string& id, std::string playerNickname,
          std::string_view options = "")
        : player(id),
          nickname(std::move(playerNickname)),
          drive(fmt::format(
              "env TZ=KST-9 {0} --data-dir '{1}' --player {2} --seed 3 --clock 2026-05-01T12:00:00 {3} 2>>'{1}/log'",
              program("emberwand-drive"), dataDir.string(), id, options)) {}

    /// Each answer is read before the next command is sent, which works only if it is flushed.
    std::string ask(const std::string& command) {
        drive.writeLine(command);
        return drive.readLine();
    }
    void run(std::initializer_list<std::string> commands) {
        // A failed ASSERT leaves only this function: the remaining commands are skipped, but the
        // calling test goes on.
        for (const std::string& command : commands) ASSERT_EQ(ask(command), R"({"ok":true})") << command;
    }
    // Storing a nickname first lets the player go straight into the game instead of being asked
    // for one. Pop-ups may then cover the settings button, so each refused tap is followed by
    // closing one of them and waiting a second, up to twenty times.
    void loadWithSettingsOpen() {
        run({fmt::format(R"(set UserData/{}/usernickname "{}")", player, nickname), "launch", "tap TouchToStart",
             "wait 5"});
        for (int i = 0; i < 20 && ask("tap OpenSettingPopUpp") != R"({"ok":true})"; ++i) {
            const std::string controls = ask("controls");
            if (const auto closer = controls.find("::Close"); closer != std::string::npos) {
                // Cuts the method out of a control's name: for "Shop::CloseShop" it skips the two
                // colons and stops at the closing quote, which gives "CloseShop".
                ask("tap " + controls.substr(closer + 2, controls.find('"', closer) - closer - 2));
            }
            ask("wait 1");
        }
    }

    std::string player;
    std::string nickname;
    Process drive;
};

// A base class, because bases are built in order: the folder must exist before Drive's constructor
// starts a process in it. As a member of DriveProgram it would come too late.
struct WithFolder {
    TempFolder folder;
};

struct DriveProgram : testing::Test, WithFolder, Drive {
    DriveProgram() : Drive(folder.path(), "ann", "앤") {}
};

TEST_F(DriveProgram, SpeaksEveryCommand) {
    run({R"(set Test/node {"text": "a b", "number": 2})"});
    // The keys come back in alphabetical order, not as they were set.
    EXPECT_EQ(ask("get Test/node"), R"({"ok":true,"value":{"number":2,"text":"a b"}})");
    EXPECT_EQ(ask("get Test/missing"), R"({"ok":true,"value":null})");

    run({"launch"});
    EXPECT_THAT(
        ask("controls"),
        ContainsRegex(R"("name":"LoadingManager::TouchToStart","x":[0-9.]+,"y":[0-9.]+,"w":[0-9.]+,"h":[0-9.]+)"));
    // The text to type runs to the end of the line, so it may contain spaces, as may the path
    // given to `shot` below.
    run({"clock 2026-06-02T08:00:00", "hold 0.2 LoadingManager::TouchToStart", "wait 2", "type nicknameIf 두 낱말"});
    EXPECT_THAT(ask("texts"), HasSubstr(R"("두 낱말")"));
    EXPECT_THAT(ask("reports"), HasSubstr(R"(<신규 유저>\r\n닉네임 : ann)"));

    // With the database failing, the nickname check must raise an alert. Reading the alerts also
    // empties the list, so the second `alerts` finds none.
    run({"type nicknameIf 마법사", "fault database on", "tap nicknameCheck", "fault database off"});
    EXPECT_EQ(ask("alerts"), R"({"ok":true,"value":[["오류!","나중에 다시 시도하세요"]]})");
    EXPECT_EQ(ask("alerts"), R"({"ok":true,"value":[]})");
    EXPECT_EQ(ask("overflows"), R"({"ok":true,"value":[]})");

    run({"shot " + (folder / "a shot.png").string(), "tap nicknameCheck", "tap confirmnickname", "wait 0.5",
         "tap checkCaution", "wait 2"});
    EXPECT_THAT(*readFile(folder / "a shot.png"), StartsWith("\x89PNG"));
    // The day comes from the clock set above, not from the one the process was started with.
    EXPECT_EQ(ask("get UserData/ann/Att/lastSystemAttDay"), R"({"ok":true,"value":"2026-06-02"})");
    run({"close"});
    EXPECT_EQ(drive.readAll(), "");
    EXPECT_EQ(drive.exitCode(), 0);
}

TEST(DriveLog, HoldsWarningsAndErrorsAndTheRestOnlyWhenAskedFor) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        TempFolder folder;
        Drive ann(folder.path(), "ann", "앤", verbose ? "--verbose" : "");
        // "many" is not a number, which provokes the warning looked for below.
        ann.run({R"(set UserData/ann/usernickname "앤")", R"(set UserData/ann/coins "many")", "launch",
                 "tap TouchToStart", "wait 5", "close"});
        // Waits for the process to end, so the log is complete when it is read.
        EXPECT_EQ(ann.drive.exitCode(), 0);
        const std::string log = *readFile(folder / "log");
        EXPECT_THAT(log, HasSubstr("[Warning] the stored value of coins cannot be used"));
        EXPECT_EQ(log.find("[Debug]") != std::string::npos, verbose) << log;
    }
}

TEST_F(DriveProgram, ABadCommandGetsAnErrorAndTheNextOneWorks) {
    EXPECT_EQ(ask("wait 1"), R"({"ok":false,"error":"the game is not launched"})");
    run({"launch"});
    // Unknown, repeated and incomplete commands, surplus or unfit arguments, a byte that is not
    // UTF-8, broken JSON and an impossible date. Each must get exactly one answer, or the answers
    // after it would be out of step.
    for (const char* command :
         {"", "dance", "launch", "wait", "wait soon", "wait -1", "wait inf", "wait 1 2", "tap", "tap Nothing",
          "tap \xff", "hold TouchToStart", "get a.b", "set a {", "set / null", "clock 2026-02-30T00:00:00",
          "fault disk on", "fault http", "shot /no/such/folder.png"}) {
        EXPECT_THAT(ask(command), StartsWith(R"({"ok":false,"error":")")) << command;
    }
    // Still works after all the errors, and with the carriage return of a Windows line ending.
    run({"tap TouchToStart\r"});
}

TEST_F(DriveProgram, ExitsWhenTheGameQuitsByItself) {
    loadWithSettingsOpen();
    // The answer itself announces the end: no `close` is sent, and nothing may follow it.
    EXPECT_EQ(ask("tap saveAndExit"), R"({"ok":true,"quit":true})");
    EXPECT_EQ(drive.readAll(), "");
    EXPECT_EQ(drive.exitCode(), 0);
}

TEST_F(DriveProgram, ClosingFailsWhenTheSaveCannotBeStored) {
    loadWithSettingsOpen();
    run({"fault database on"});
    // The failure shows twice, in the answer and in the exit code.
    EXPECT_THAT(ask("close"), HasSubstr("could not be stored"));
    EXPECT_EQ(drive.exitCode(), 1);
}

TEST_F(DriveProgram, MidnightIsPaidOnceWhenAnOlderDevicePaysItWhileANewerOneLoads) {
    // Yesterday's state: the day is marked as paid, five tickets of each kind are left and the
    // daily quest stands at 40. The older device's clock is thirty seconds before midnight.
    run({R"(set UserData/ann/Att/lastSystemAttDay "2026-05-01")", R"(set UserData/ann/dungeonticket {"Coin":5,"Xp":5})",
         R"(set UserData/ann/quest/day/Gacha 40)", "clock 2026-05-01T23:59:30"});
    loadWithSettingsOpen();

    // The newer one has read the day, and a part of the record, but has not yet taken the record over.
    Drive newer(folder.path(), "ann", "앤");
    newer.run({"clock 2026-05-02T00:00:10", "launch", "tap TouchToStart"});
    // Matches the loading text while its count stands between 14 and 17 of 48. Steps of 0.01 s
    // keep the loop from jumping past that range, and the limit of 1000 ends the test if it never
    // shows.
    const std::regex beforeTakingOver("가져오는중 1[4-7]/48");
    for (int frame = 0; !std::regex_search(newer.ask("texts"), beforeTakingOver); ++frame) {
        ASSERT_LT(frame, 1000);
        newer.run({"wait 0.01"});
    }

    // Takes the older device past midnight, so it pays while the newer one is still loading: 5
    // tickets become 8. After the newer one has finished there must still be 8.
    run({"wait 61"});
    EXPECT_EQ(ask("get UserData/ann/Att/lastSystemAttDay"), R"({"ok":true,"value":"2026-05-02"})");
    EXPECT_EQ(ask("get UserData/ann/dungeonticket"), R"({"ok":true,"value":{"Coin":8,"Xp":8}})");

    newer.run({"wait 5", "close"});
    EXPECT_EQ(ask("get UserData/ann/dungeonticket"), R"({"ok":true,"value":{"Coin":8,"Xp":8}})");
    EXPECT_EQ(ask("get UserData/ann/quest/day/Gacha"), R"({"ok":true,"value":0})");
}

TEST_F(DriveProgram, TwoProcessesOnOneFolderMeetInChatAndOnTheBoardsAndCanBlockAndReport) {
    Drive bob(folder.path(), "bob", "밥");
    // This score puts bob on the board that ann sees first. None is set for ann, so bob looks for
    // her on the XP board.
    bob.run({R"(set UserData/bob/season2RealRanked "500")"});
    for (Drive* each : {&bob, static_cast<Drive*>(this)}) {
        each->loadWithSettingsOpen();
        each->run({"tap CloseSettingPopUpp", "tap clicklongchat"});
    }
    // The clocks are separate, so both must wait: bob's process to send the message and ann's to
    // fetch it.
    bob.run({"type inputFieldChat 안녕", "tap OnEnterSend", "wait 1"});
    run({"wait 1"});
    EXPECT_THAT(ask("texts"), HasSubstr("밥: 안녕"));

    run({"tap clickMsg(0)", "wait 1", "tap ClickBanUser", "tap ClickUserReport", "wait 1",
         "type UserReportPopUp::userReportInputField 도배", "tap SendUserReport", "wait 1", "tap UserPopUpClose"});
    EXPECT_THAT(ask("reports"), HasSubstr(R"(신고자: ann\n신고당한 유저: bob)"));
    bob.run({"type inputFieldChat 또안녕", "tap OnEnterSend", "wait 1"});
    run({"wait 1"});
    // After the block, bob's second message must not show on ann's side, although it was sent as
    // the first was.
    EXPECT_THAT(ask("texts"), testing::Not(HasSubstr("또안녕")));

    run({"tap clickshortchat", "tap OpenRankingPopUp", "wait 1", "tap ClickGO(bob)", "wait 1"});
    EXPECT_THAT(ask("texts"), HasSubstr("밥님의 프로필"));
    bob.run({"tap clickshortchat", "tap OpenRankingPopUp", "wait 1", "tap BtnXPTotalRanking", "wait 1",
             "tap ClickGO(ann)", "wait 1"});
    EXPECT_THAT(bob.ask("texts"), HasSubstr("앤님의 프로필"));
}

}  // namespace
}  // namespace ew

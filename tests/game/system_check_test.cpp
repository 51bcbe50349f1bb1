/*
 * Takes a loaded game past its recurring system check and looks at what each pass saves, shows,
 * reports or ends. The Checking fixture begins with one ruby count stored and another in memory,
 * so a stored value tells whether a save went through. The outage scenario is shared by two tests
 * that differ only in how storage is taken away: a database fault or a full disk. The rest change
 * stored switches, ranks or the signed-in device between passes and follow the result to the
 * screen, the reports and, in some tests, the end of the game.
 */
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "game/game_manager.h"
#include "game/game_scene.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using testing::StartsWith;

/// Saves while storing fails and after it works again: "저장 완료" is shown only for a save that is stored, and the
/// player is told when saving begins to fail, and sees it until it works.
void saveAcrossAnOutage(Player& player, std::string_view reason, const std::function<void(bool)>& storageAway) {
    // Reading the alerts empties the list, so each call gives only the failure alerts raised since
    // the one before.
    const auto told = [&player] {
        std::vector<Alert> alerts = player.alerts();
        std::erase_if(alerts, [](const Alert& alert) { return alert.first != "저장 실패!"; });
        return alerts;
    };
    storageAway(true);
    player.record().userRuby = 3;
    player.wait(61);
    EXPECT_FALSE(player.shows("저장 완료"));
    EXPECT_THAT(player.texts(), Contains("저장 실패"));
    EXPECT_THAT(player.overflows(), IsEmpty());
    EXPECT_THAT(told(), ElementsAre(Pair("저장 실패!", HasSubstr(reason))));

    player.wait(60);
    EXPECT_FALSE(player.shows("저장 완료"));
    EXPECT_THAT(player.texts(), Contains("저장 실패"));
    EXPECT_THAT(told(), IsEmpty()) << "only when saving begins to fail";
    // Still the count from the start, so neither pass got the 3 into storage.
    EXPECT_EQ(player.stored("rubys"), "1");

    storageAway(false);
    // About 121 seconds have passed, so the next full minute is far off. The limit of 2 therefore
    // demands that the save is tried again soon after storage returns, not at the next check.
    player.waitUntil([&player] { return player.shows("저장 완료"); }, 2);
    EXPECT_THAT(player.texts(), Not(Contains("저장 실패")));
    EXPECT_EQ(player.stored("rubys"), "3");
}

class Checking : public Play {
protected:
    void SetUp() override {
        startWith({{"rubys", "1"}});
        // Differs from the stored 1 and is not saved yet, so the first successful pass shows as a
        // 2 in storage.
        record().userRuby = 2;
    }

    // One second more than the minute between checks, so that exactly one falls due.
    void passTheNextCheck() { wait(61); }
};

TEST_F(Checking, SavesEveryMinuteOfRealTimeAtAnySpeed) {
    game().run.gameSpeed = 5;
    // At speed 5 these 50 seconds are 250 of game time. A check that followed game time would have
    // saved by now; the real minute is complete only after the 11 seconds that follow.
    wait(50);
    EXPECT_EQ(stored("rubys"), "1");
    wait(11);
    EXPECT_EQ(stored("rubys"), "2");
    record().userRuby = 3;
    passTheNextCheck();
    EXPECT_EQ(stored("rubys"), "3");
}

TEST_F(Checking, ASaveIsCalledDoneOnlyOnceItIsStored) {
    saveAcrossAnOutage(*this, "(서버에 연결할 수 없습니다)", [this](bool away) { fault(Fault::Database, away); });
}

/// The data folder on a small disk of its own.
class OnASmallDisk : public Play {
protected:
    void SetUp() override {
        // Mounted over the data folder before the game starts, so that everything it writes lands
        // on the small disk. Mounting needs rights that not every machine grants; without them the
        // test is skipped, and mounted_ stays false so that nothing is unmounted.
        if (mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=32m") != 0) {
            GTEST_SKIP() << "a small disk cannot be mounted here: " << std::strerror(errno);
        }
        mounted_ = true;
        startWith({{"rubys", "1"}});
    }
    ~OnASmallDisk() override {
        // MNT_DETACH takes the mount out of the tree even while files on it are open, as they may
        // be here, since the base class is destroyed only after this.
        if (mounted_) umount2(folder.path().c_str(), MNT_DETACH);
    }

    /// Takes all the room that is left, or gives it back.
    void fill(bool full) {
        const std::filesystem::path filler = folder / "filler";
        if (!full) {
            std::filesystem::remove(filler);
            return;
        }
        const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        const std::vector<char> zeros(1 << 20);
        // Writes blocks of 1 MiB until one no longer fits whole, then halves the size again and
        // again down to a single byte. A short or failed write ends the inner loop, so hardly any
        // room is left for even a small save.
        for (std::size_t chunk = zeros.size(); chunk > 0; chunk /= 2) {
            while (write(file, zeros.data(), chunk) == static_cast<ssize_t>(chunk)) {
            }
        }
        ::close(file);
    }

private:
    bool mounted_ = false;
};

TEST_F(OnASmallDisk, ASaveOnAFullDiskIsNotCalledDoneAndIsStoredOnceThereIsRoom) {
    saveAcrossAnOutage(*this, "(저장 공간이 부족합니다)", [this](bool full) { fill(full); });
}

TEST_F(Checking, APassThatFailsStillSavesAndIsNotTheLast) {
    // The handler stays connected and throws in each pass. Two rounds are needed: the first shows
    // that the save still happens, the second that the checks go on, each with one report of its
    // own.
    scene().systemCheck.capMonsters.connect([] { throw std::runtime_error("broken"); });
    for (const int ruby : {3, 4}) {
        record().userRuby = ruby;
        passTheNextCheck();
        EXPECT_EQ(stored("rubys"), std::to_string(ruby));
        EXPECT_THAT(reports(), ElementsAre(AllOf(HasSubstr("broken"), EndsWith("\r\n LogType: Exception"))));
    }
}

TEST_F(Checking, ANewRankIsShownAndOneThatIsNoNumberIsIgnored) {
    // The game holds ranks 15 and 300, and the store then offers 12 and a question mark. The first
    // is shown as a change from 15 to 12; the second cannot be read, so 300 stays and counts as
    // unchanged.
    record().userRankingofRankSeason2 = 15;
    record().userRankingofXP = 300;
    store({{"_Season2RealNowRanking", 12}, {"_xpNowRanking", "?"}});
    passTheNextCheck();
    EXPECT_THAT(texts(),
                testing::IsSupersetOf({"시즌 12위 / 통합 300위", "랭킹전 15위 ▶ 12위", "경험치 300위 변동없음"}));
    EXPECT_THAT(overflows(), IsEmpty());
    passTheNextCheck();
    EXPECT_FALSE(shows("경험치 300위 변동없음"));
}

TEST_F(Checking, TheChatSwitchesAreFollowedAndAMissingOneChangesNothing) {
    // The order matters: the missing value follows a 1, so chat must stay off. Placed first, it
    // would find chat on, and code that took a missing value for 0 would go unnoticed.
    const std::pair<Snapshot, bool> cases[] = {{"1", true}, {{}, true}, {"0", false}};
    for (const auto& [value, off] : cases) {
        set("GameData/chatserver", value);
        store({{"ban/chatban", value}});
        passTheNextCheck();
        EXPECT_EQ(game().run.isOnlineChat, !off);
        EXPECT_EQ(game().run.isChatBan, off);
    }
}

TEST_F(Checking, MaintenanceCountsDownSavesAndQuits) {
    set("GameData/maintainance", "1");
    // The check comes at about 60 seconds and starts a countdown of 30. At 85 it is still running,
    // so the 3 set next can reach storage only through the save made before quitting.
    wait(85);
    record().userRuby = 3;
    wait(10);

    EXPECT_TRUE(driver().ended());
    EXPECT_EQ(stored("rubys"), "3");
    std::vector<Alert> told = alerts();
    std::erase_if(told, [](const Alert& alert) { return alert.first != "점검 알림!"; });
    // One alert at 30 seconds and one for each second from 10 down to 1, which makes 11.
    ASSERT_EQ(told.size(), 11);
    EXPECT_THAT(told[0].second, HasSubstr(" 30초후에 자동으로 저장 후"));
    EXPECT_THAT(told[1].second, HasSubstr(" 10초후에"));
    EXPECT_THAT(told[10].second, HasSubstr(" 1초후에"));
}

TEST_F(Checking, TheMaintenanceCountdownIsReadOverPowerSave) {
    tap("OpenOfflineModePopUp");
    set("GameData/maintainance", "1");
    waitUntil([this] { return shows("점검 알림!"); }, 65);
    const std::vector<std::string> shown = texts();
    // The texts come in drawing order, so a higher index means drawn later and therefore on top.
    const auto at = [&](std::string_view text) { return std::ranges::find(shown, text) - shown.begin(); };
    EXPECT_GT(at("점검 알림!"), at("절전 해제")) << "drawn above the cover";
    EXPECT_THAT(overflows(), IsEmpty());
}

// Left in power save while saving fails, the player still sees it once the alert has faded; out of it, the mark
// stays under the pop-ups.
TEST_F(Checking, TheMarkOfFailingSavesIsReadOverPowerSave) {
    tap("OpenOfflineModePopUp");
    fault(Fault::Database);
    // 61 seconds bring the failing save, and 10 more let its alert fade.
    wait(61 + 10);
    const auto drawnAbove = [this](std::string_view upper, std::string_view lower) {
        const std::vector<std::string> shown = texts();
        const auto at = [&](std::string_view text) { return std::ranges::find(shown, text) - shown.begin(); };
        // A text that is absent gets the index one past the end and would pass for the topmost, so
        // both must be found before they are compared.
        return at(upper) < std::ssize(shown) && at(lower) < std::ssize(shown) && at(upper) > at(lower);
    };
    EXPECT_FALSE(shows("저장 실패!")) << "the alert has faded";
    EXPECT_TRUE(drawnAbove("저장 실패", "절전 해제"));

    tap("OfflineModePopUp::CloseOfflineModePopUp");
    tap("SettingPopUpManager::OpenSettingPopUpp");
    EXPECT_TRUE(drawnAbove("배경음", "저장 실패"));
}

// Whether or not the older one saved since the newer one signed in, its quit ends as a failed save does.
TEST_F(Checking, AnOlderDeviceWritesNothingMoreAndQuits) {
    for (const bool savedSince : {true, false}) {
        SCOPED_TRACE(savedSince);
        // In the second round the older device starts afresh, so it has made no save of its own
        // since the newer one signed in.
        if (!savedSince) {
            crash();
            load();
        }
        // Same folder and default id, so this is a second device on the same record. Its 99 is
        // stored on closing, and any later write by the older device would replace it.
        Player newer(folder.path());
        newer.load();
        newer.record().userRuby = 99;
        newer.close();

        if (savedSince) {
            game().context.saver.Save();
            frames();
            EXPECT_EQ(stored("rubys"), "99") << "not even before its next check";
        }

        passTheNextCheck();
        EXPECT_THAT(controls(), ElementsAre("DupPopUp::gameStop"));
        wait(10);
        // Ten of the countdown's 30 seconds are gone; waiting out the other 20 ends the game, and
        // the refused save surfaces as an exception from wait().
        EXPECT_TRUE(shows("20초후 자동으로 게임이 종료됩니다."));
        EXPECT_THAT([this] { wait(20); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("another device plays this record")))
            << "it ends as a failed save does";
        EXPECT_TRUE(driver().ended());
        EXPECT_EQ(stored("rubys"), "99");
        crash();
    }
}

// The newer device signs in while the older one's pass is between its look at the login code and its save.
TEST_F(Checking, ASaveThatANewerDeviceRefusesIsNeverCalledKept) {
    Player newer(folder.path());
    bool signedIn = false;
    scene().systemCheck.capMonsters.connect([&] {
        // The handler runs in each pass, but the exchange lets the newer device sign in only
        // during the first.
        if (!std::exchange(signedIn, true)) newer.load();
    });
    record().userRuby = 5;
    passTheNextCheck();
    ASSERT_TRUE(signedIn);
    // Looked at after each second, because a notice shown only briefly could be missed by a single
    // look at the end.
    for (int second = 0; second < 3; ++second, wait(1)) EXPECT_FALSE(shows("저장 완료"));
    EXPECT_NE(stored("rubys"), "5");

    const Result<> closed = driver().close();
    ASSERT_FALSE(closed);
    EXPECT_THAT(closed.error(), HasSubstr("another device plays this record"));
}

TEST_F(Checking, ASuspensionHaltsTheGameEvenInPowerSaveButTheSavesGoOn) {
    tap("OpenOfflineModePopUp");
    store({{"ban/userban", "1"}});
    wait(63);
    EXPECT_THAT(controls(), ElementsAre("programErrorPopUp::gameStop"));
    EXPECT_THAT(reports(), ElementsAre(StartsWith("player\r\n계정이 정지되었습니다. \r\n")));
    EXPECT_THAT(overflows(), IsEmpty());

    // The step counter must stand still across the next pass while the ruby count is still saved:
    // the game is halted, the checks are not.
    const std::uint64_t steps = game().context.time.steps();
    record().userRuby = 3;
    passTheNextCheck();
    EXPECT_EQ(game().context.time.steps(), steps);
    EXPECT_EQ(stored("rubys"), "3");

    tap("gameStop");
    EXPECT_TRUE(driver().ended());
}

TEST_F(Checking, ALostNetworkOpensTheErrorScreen) {
    driver().observed().networkLost = true;
    passTheNextCheck();
    EXPECT_TRUE(shows("인터넷 연결 오류! \r\n게임을 진행하기 위해서는 인터넷 연결이 필요합니다."));
}

TEST_F(Checking, AnErrorOfAnyThreadIsReportedAndAWarningIsNot) {
    log::warning("only a warning");
    // Joined at once, so the error is logged before the frames that send the report. Exactly one
    // report is expected, which also shows that the warning caused none.
    std::jthread([] { log::error("from a worker"); }).join();
    frames(2);
    EXPECT_THAT(reports(), ElementsAre(AllOf(StartsWith("유저 아이디 : player 유저 닉네임 : 마법사 에게 아래 오류가 "
                                                        "발생했습니다.\r\nfrom a worker\r\n stackTrace: "),
                                             EndsWith("\r\n LogType: Error"))));
}

}  // namespace
}  // namespace ew

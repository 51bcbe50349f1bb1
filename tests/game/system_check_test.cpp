#include <thread>

#include "game/game_manager.h"
#include "game/game_scene.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class Checking : public Play {
protected:
    void SetUp() override {
        startWith({{"rubys", "1"}});
        record().userRuby = 2;
    }

    void passTheNextCheck() { wait(61); }
};

TEST_F(Checking, SavesEveryMinuteOfRealTimeAtAnySpeed) {
    game().run.gameSpeed = 5;
    wait(50);
    EXPECT_EQ(stored("rubys"), "1");
    wait(11);
    EXPECT_EQ(stored("rubys"), "2");
    record().userRuby = 3;
    passTheNextCheck();
    EXPECT_EQ(stored("rubys"), "3");
}

TEST_F(Checking, APassThatFailsStillSavesAndIsNotTheLast) {
    scene().systemCheck.capMonsters.connect([] { throw std::runtime_error("broken"); });
    for (const int ruby : {3, 4}) {
        record().userRuby = ruby;
        passTheNextCheck();
        EXPECT_EQ(stored("rubys"), std::to_string(ruby));
        EXPECT_THAT(reports(), ElementsAre(AllOf(HasSubstr("broken"), EndsWith("\r\n LogType: Exception"))));
    }
}

TEST_F(Checking, ANewRankIsShownAndOneThatIsNoNumberIsIgnored) {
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
    wait(85);
    record().userRuby = 3;
    wait(10);

    EXPECT_TRUE(driver().ended());
    EXPECT_EQ(stored("rubys"), "3");
    std::vector<Alert> told = alerts();
    std::erase_if(told, [](const Alert& alert) { return alert.first != "점검 알림!"; });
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
    const auto at = [&](std::string_view text) { return std::ranges::find(shown, text) - shown.begin(); };
    EXPECT_GT(at("점검 알림!"), at("절전 해제")) << "drawn above the cover";
    EXPECT_THAT(overflows(), IsEmpty());
}

TEST_F(Checking, AnOlderDeviceWritesNothingMoreAndQuits) {
    Player newer(folder.path());
    newer.load();
    newer.record().userRuby = 99;
    newer.close();

    game().context.saver.Save();
    frames();
    EXPECT_EQ(stored("rubys"), "99") << "not even before its next check";

    passTheNextCheck();
    EXPECT_THAT(controls(), ElementsAre("DupPopUp::gameStop"));
    wait(10);
    EXPECT_TRUE(shows("20초후 자동으로 게임이 종료됩니다."));
    wait(20);
    EXPECT_TRUE(driver().ended());
    EXPECT_EQ(stored("rubys"), "99");
}

TEST_F(Checking, ASuspensionHaltsTheGameEvenInPowerSaveButTheSavesGoOn) {
    tap("OpenOfflineModePopUp");
    store({{"ban/userban", "1"}});
    wait(63);
    EXPECT_THAT(controls(), ElementsAre("programErrorPopUp::gameStop"));
    EXPECT_THAT(reports(), ElementsAre(StartsWith("player\r\n계정이 정지되었습니다. \r\n")));
    EXPECT_THAT(overflows(), IsEmpty());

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
    std::jthread([] { log::error("from a worker"); }).join();
    frames(2);
    EXPECT_THAT(reports(), ElementsAre(AllOf(StartsWith("유저 아이디 : player 유저 닉네임 : 마법사 에게 아래 오류가 "
                                                        "발생했습니다.\r\nfrom a worker\r\n stackTrace: "),
                                             EndsWith("\r\n LogType: Error"))));
}

}  // namespace
}  // namespace ew

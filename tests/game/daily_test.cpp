/*
 * Plays through the daily and seasonal rewards (welcome gift, attendance, season pass, quests,
 * mailbox, wheel and buff) by pressing controls by name, then checks what was paid. record() is
 * the running game's copy and stored() is what the database holds. crash() drops unsaved changes,
 * so a balance that survives it was stored with the claim, while restart() and close() let the
 * game end in order. alerts() hands out what came since the last call, so a test has to read it in
 * step with its presses.
 */
#include "game/daily_play.h"
#include "game/game_manager.h"
#include "game/game_scene.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Pair;

// Both balances start at zero, so the exact sums at the end prove a single payment.
TEST_F(DailyPlay, ANewPlayerIsWelcomedOnce) {
    registerPlayer();
    store(quiet({{"rubys", "0"}, {"coins", "0"}}));
    load();
    wait(0.3);
    EXPECT_TRUE(scene().badges._newUserEvent->visible());
    claim("NewUserRewardPopUp::GetRewardBtn");
    EXPECT_TRUE(shows("받기 완료!"));
    EXPECT_FALSE(scene().badges._newUserEvent->visible());
    // Called directly, since the closed window has no button left to tap. A second payment would
    // show in the balances after the reload.
    scene().welcome.GetRewardBtn();

    crash();
    load();
    EXPECT_FALSE(scene().welcome.isOpen());
    EXPECT_EQ(record().userRuby, 5000);
    EXPECT_EQ(record().usercoin, 500'000'000);
}

// Day 2 is refused twice on the first date: before day 1 is claimed, and after it. It pays once
// the clock has moved to the next date.
TEST_F(DailyPlay, TheBoardPaysOneDayForEachServerDateAndOpensAtMidnight) {
    start({{"rubys", "0"}});
    press("OpenAttendancePopUp");
    EXPECT_TRUE(shows("초기화까지 약 89일"));
    press("AttendancePopUp::btnClick(2)");
    EXPECT_EQ(record().userRuby, 0);
    claim("AttendancePopUp::btnClick(1)");
    EXPECT_FALSE(scene().attendance.isOpen());

    press("OpenAttendancePopUp");
    EXPECT_FALSE(canTap("AttendancePopUp::btnClick(1)"));
    press("AttendancePopUp::btnClick(2)");
    EXPECT_EQ(stored("Att/Season2EarnAtt"), R"({"allAttDay":1,"lastAttDay":"2026-05-01"})");
    // The crash follows the claim without a save, so the board staying closed at the next start
    // rests on the mark stored with the claim.
    crash();
    load();
    EXPECT_FALSE(scene().attendance.isOpen());
    closePopUps();

    setClock(DateTime(2026, 5, 2));
    // Nobody opens the board here. After closePopUps() it has to come up by itself within this
    // wait, or the claim below finds no day to press.
    wait(61);
    claim("AttendancePopUp::btnClick(2)");
    EXPECT_EQ(stored("Att/Season2EarnAtt"), R"({"allAttDay":2,"lastAttDay":"2026-05-02"})");
    EXPECT_EQ(stored("rubys"), "10000");
}

TEST_F(DailyPlay, WithoutTheTimeOrItsRecordTheBoardAlertsAndGrantsNothing) {
    start({{"rubys", "0"}});
    const Alert failed{"오류!", "출석 정보를 받아오지 못했습니다."};
    // One good opening comes first, so the failed ones below must also not leave days tappable
    // from an earlier load.
    press("OpenAttendancePopUp");
    press("CloseAttendancePopUp");
    for (const Fault service : {Fault::Time, Fault::Database}) {
        fault(service);
        press("OpenAttendancePopUp");
        EXPECT_THAT(alerts(), ElementsAre(failed));
        for (int day = 1; day <= 30; ++day) EXPECT_FALSE(canTap(fmt::format("AttendancePopUp::btnClick({})", day)));
        EXPECT_FALSE(shows("초기화까지"));
        fault(service, false);
        // The service is back, but this board was opened without its data. The direct call must
        // still be refused, as no day can be tapped.
        scene().attendance.btnClick(1);
        wait(0.3);
        EXPECT_THAT(alerts(), ElementsAre(failed));
        press("CloseAttendancePopUp");
    }
    press("OpenAttendancePopUp");
    // This time the board is filled before the fault, so the claim itself has to ask for the time
    // again and refuse without it.
    fault(Fault::Time);
    press("AttendancePopUp::btnClick(1)");
    EXPECT_THAT(alerts(), ElementsAre(failed));
    EXPECT_EQ(record().userRuby, 0);
    EXPECT_EQ(stored("Att/Season2EarnAtt/allAttDay"), "0");
}

TEST_F(DailyPlay, WithoutTheTimeTheSeasonsScreensSayNoSpan) {
    start();
    fault(Fault::Time);
    for (const auto& [screen, line] : {std::pair{"OpenBattlePassPopUp", "-"},
                                       {"OpenShopPopUp", "(시즌1 남은시간 : -)"},
                                       {"OpenDungeonPopUp", "초기화까지 약 -"}}) {
        press(screen);
        EXPECT_THAT(texts(), Contains(line)) << screen;
        // A missing time must not be taken for a season that has run out, which reads as zero days
        // and zero hours.
        EXPECT_FALSE(shows("일 0시간")) << screen;
    }
}

// Ten minutes before noon is the last visit and 30 the last season's mark. The crash after both
// payments shows that neither is made again at the next start.
TEST_F(DailyPlay, AStartPaysTheTimeAwayAndThePreviousSeasonOnceWithTheirMarks) {
    registerPlayer();
    store(quiet(
        {{"coins", "0"}, {"xp", "10"}, {"Att/LastEnter", "2026-05-01-11-50"}, {"Att/Season1EarnAtt/allAttDay", 30}}));
    touchToStart();
    // The condition is tested again and again until the coins arrive, and each time both marks
    // must agree with them. A mark stored apart from its payment could lose the reward or pay it
    // twice if the game stopped in between.
    waitUntil([this] {
        const bool paid = stored("coins") != "0";
        EXPECT_EQ(stored("Att/Season1EarnAtt/allAttDay") == "31", paid);
        EXPECT_EQ(stored("Att/LastEnter") != "2026-05-01-11-50", paid);
        return paid;
    });
    const BigInt idleGold = BigInt(5'000'000) * record().bestmap;
    EXPECT_THAT(overflows(), IsEmpty());
    tap("CloseAttandanceFinishedPopUp");
    EXPECT_THAT(texts(), Contains(GetText(idleGold)));
    tap("CloseOfflinePresentPopUp");

    crash();
    load();
    EXPECT_EQ(record().usercoin, idleGold + BigInt("1000000000000"));
    EXPECT_EQ(record().userXP, 10 + 50 * record().bestmap);
}

// The repeat quest stands at 13250 of 3000, so one claim takes four rounds (12000) and leaves
// 1250. The daily quest is five seconds short of 600 and is claimed after the wait.
TEST_F(DailyPlay, QuestsEarnThePointsThatOpenBothTracksOfThePass) {
    start({{"rubys", "0"}, {"quest/day/Time", 595}, {"quest/repeat/EliminateMonster", 13250}});
    press("OpenBattlePassPopUp");
    EXPECT_FALSE(canTap("GetRewardFreeBattlePass(1)"));
    press("OpenQuestPopUp");
    EXPECT_FALSE(canTap("BtnDayClick(Time)"));
    EXPECT_THAT(texts(), IsSupersetOf({"13250/3000", "600", "4"}));
    claim("BtnRepeatClick(ElimMonster)");
    EXPECT_TRUE(shows("1250/3000"));
    wait(5);
    claim("BtnDayClick(Time)");

    press("OpenBattlePassPopUp");
    EXPECT_TRUE(shows("시간후 종료"));
    claim("GetRewardFreeBattlePass(1)");
    claim("GetRewardPremiumBattlePass(1)");
    // Empties the list, so that the refusal below is the only alert found.
    alerts();
    press("GetRewardFreeBattlePass(1)");
    EXPECT_THAT(alerts(), ElementsAre(Pair("알림!", "이미 획득한 보상입니다.")));
    close();
    EXPECT_EQ(stored("rubys"), std::to_string(600 + 1000 + 2500 + 5000));
    EXPECT_EQ(stored("quest/day/complete"), "Time");
    EXPECT_EQ(stored("BattlePassS2Real"), R"({"Point":5,"freePassEarn":"1","premiumPassEarn":"1"})");
}

// The finished daily quest is already marked complete, so its 700 seconds light nothing. The
// repeat quest at 595 reaches its goal during the first wait.
TEST_F(DailyPlay, BadgesLightForWhatWaits) {
    start({{"quest/day/Time", 700}, {"quest/day/complete", "Time"}, {"quest/repeat/Time", 595}});
    const RedDotManager& badges = scene().badges;
    EXPECT_FALSE(badges._quest->visible());
    EXPECT_FALSE(badges._post->visible());
    set(kPresents, "ruby/1/a/b/202701010000");
    wait(10);
    EXPECT_TRUE(badges._quest->visible());
    EXPECT_TRUE(badges._post->visible());

    press("OpenQuestPopUp");
    claim("BtnRepeatClick(Time)");
    press("CloseQuestPopUp");
    EXPECT_FALSE(badges._quest->visible());
    // A database that cannot be read must leave the mail badge as it was, not put it out.
    fault(Fault::Database);
    wait(10);
    EXPECT_TRUE(badges._post->visible());
}

TEST_F(DailyPlay, TheMailboxBadgeLightsExactlyWhenThePanelListsAPresent) {
    start();
    // The badge and the panel must judge a present alike: a past date, an amount that is no number
    // or a broken entry does not count, yet a broken entry must not hide a good one after it. The
    // last present's date is a minute past noon on the day being played and each turn takes over
    // ten seconds, so cases added before it bring that limit nearer.
    const std::pair<const char*, bool> cases[] = {{"ruby/1/a/b/202701010000", true},
                                                  {"", false},
                                                  {"broken", false},
                                                  {"ruby/1/옛날/내용/202001010000&&ruby/x/a/b/202701010000", false},
                                                  {"broken&coin/5/a/b/202605011201", true}};
    for (const auto& [presents, lit] : cases) {
        set(kPresents, presents);
        wait(10);
        EXPECT_EQ(scene().badges._post->visible(), lit) << presents;
        press("OpenPostPopUp");
        EXPECT_EQ(shows("받은 우편이 없습니다."), !lit) << presents;
        press("ClosePostPopUp");
    }
}

// Three clovers cover the three turns started by TurnWheelForCoins, TurnWheelForFree and the
// button after the restart, so the last press is refused.
TEST_F(DailyPlay, ASpinTakesOneCloverAndPaysOnePrizeHoweverItEnds) {
    start({{"event/clover/eventClover", "3"}});
    press("OpenEventPopUp");
    EXPECT_TRUE(shows("00:00:09"));
    // Takes the record by value, charges the copy for one turn and compares it with the live
    // record. The two quest counters are copied over first because they move on by themselves; any
    // other difference is a prize.
    const auto onlyTheTurnChanged = [this](PlayerRecord before) {
        before.questTDNow = record().questTDNow;
        before.questRPNow = record().questRPNow;
        return payForTurn(before) && before == record();
    };

    PlayerRecord before = record();
    press("TurnWheelForCoins");
    // Pressed while the wheel is turning: it must not start or charge a second turn, or the
    // comparison below fails.
    press("TurnWheelButtonClick");
    wait(3);
    EXPECT_TRUE(onlyTheTurnChanged(before));
    wait(0.6);
    EXPECT_FALSE(onlyTheTurnChanged(before));
    press("RewardPopUp::Close");
    EXPECT_TRUE(shows("일 100회 제한(1/100)"));

    wait(6);
    EXPECT_TRUE(shows("Ready!"));
    before = record();
    press("TurnWheelForFree");
    // Closes the window long before the wheel would stop. The prize must come at once, and claim()
    // then closes its panel.
    claim("CloseEventPopUp");
    EXPECT_FALSE(onlyTheTurnChanged(before));

    restart();
    const std::string balances = storedBalances();
    press("OpenEventPopUp");
    EXPECT_TRUE(shows("Ready!"));
    press("TurnWheelButtonClick");
    restart();
    // The stored balances leave out the clovers, so a spent clover alone could not make them
    // differ.
    EXPECT_NE(storedBalances(), balances);
    press("OpenEventPopUp");
    press("TurnWheelButtonClick");
    EXPECT_THAT(alerts(), ElementsAre(Pair("알림", "클로버가 부족합니다.")));
}

// The save in mid-turn already writes the prize, so the wheel coming to rest must add nothing
// more.
TEST_F(DailyPlay, ASaveDuringASpinDoesNotPayItTwice) {
    start({{"event/clover/eventClover", "1"}});
    press("OpenEventPopUp");
    press("TurnWheelButtonClick");
    game().context.saver.Save();
    // Lets the save reach the database before the balances are read.
    frames();
    const std::string balances = storedBalances();
    wait(4);
    press("RewardPopUp::Close");
    close();
    EXPECT_EQ(storedBalances(), balances);
}

TEST_F(DailyPlay, TheBuffNeedsNoAdvertisementButOneCanBeWatched) {
    start();
    press("OpenBuffPopUp");
    EXPECT_THAT(texts(), Contains("상시 적용").Times(2));
    EXPECT_FALSE(canTap("ShowBuffAd"));

    setClock(DateTime(2026, 5, 1, 13));
    // Called directly because the button cannot be tapped while the buff is permanent. The clock
    // was set to 13:00, so one hour more gives the stored 14:00.
    scene().ads.ShowBuffAd();
    frames(3);
    EXPECT_THAT(alerts(), ElementsAre(Pair("광고", "광고 시청 완료! 1시간동안 버프가 적용됩니다.")));
    EXPECT_THAT(reports(), ElementsAre("===광고 시청 완료===\r\n유저 아이디 : player\r\n유저 닉네임 : 마법사"));
    EXPECT_EQ(stored("Att/BuffRemainTime"), "2026-05-01-14-00-00");

    BuffAds unloaded(game().context);
    unloaded.ShowBuffAd();
    EXPECT_THAT(alerts(), ElementsAre(Pair("알림!", "광고 시청이 중단되었습니다.")));
}

}  // namespace
}  // namespace ew

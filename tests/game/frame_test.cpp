// The game scene's frame: its bars and menu, the toast, the reward panel, the settings and power save.

#include "app/reward_pop_up.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/services/device.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

class Frame : public Play {
protected:
    // Hands the codes straight to the game's rewards, without a claim. A silent grant asks for no
    // panel.
    void give(const std::vector<RewardCode>& codes, bool silent = false) {
        scene().context.rewards.GiveReward(codes, silent);
    }

    // Goes by whether the close button can be tapped, so a panel that is covered or hidden counts
    // as not shown.
    bool showsRewards() { return canTap("RewardPopUp::Close"); }
};

// Amounts are cut to their two highest units of ten thousand: 123456789 is 1억 2345만 with 6789
// dropped, and 10005 is 1만 5. The huge experience lifts the player to the top level during the
// start, which must raise no alert.
TEST_F(Frame, TheTopBarShowsTheRecordAndTheStartsLevelsComeSilently) {
    registerPlayer();
    store({{"coins", "123456789"}, {"rubys", "10005"}, {"xp", "1" + std::string(30, '0')}});
    load();
    EXPECT_THAT(texts(), IsSupersetOf({"1억2345만", "1만5", "Lv5000", "MAX", "시즌 랭킹 없음 / 통합랭킹 집계중"}));
    EXPECT_THAT(alerts(), IsEmpty());
    EXPECT_THAT(overflows(), IsEmpty());
}

TEST_F(Frame, ThePlayersBadgeStaysAsItWasForATierOutsideTheEighteen) {
    // The badge follows the record when it is drawn.
    const auto shown = [this] {
        shot(folder / "frame.png");
        return scene().hud.tierBadge().picture();
    };
    startWith({{"UserPromote", 25}});
    EXPECT_EQ(shown(), "tiers/bronze");
    // The order matters: tier 5 sets the diamond, which 0 and 19 must then leave alone, and 18
    // shows that the last valid tier still changes it.
    const std::pair<int, const char*> cases[] = {
        {5, "tiers/diamond"}, {0, "tiers/diamond"}, {19, "tiers/diamond"}, {18, "tiers/ascendant3"}};
    for (const auto& [tier, badge] : cases) {
        record().userPromotion = tier;
        EXPECT_EQ(shown(), badge) << tier;
    }
}

// The old visit and the 30 days of the last season make the start open its two payment windows
// along with the others.
TEST_F(Frame, TheStartsPopUpsLieOnOneAnotherInTheOrderOpened) {
    registerPlayer();
    store({{"Att/LastEnter", "2026-05-01-11-45"}, {"Att/Season1EarnAtt/allAttDay", 30}});
    load();
    wait(1);
    for (const std::string name :
         {"AttandanceFinishedPopUp", "OfflinePresentPopUp", "NewUserRewardPopUp", "NoticePopUp", "AttendancePopUp"}) {
        // One close button within reach means that the top window covers the rest. The names run
        // from the top down, so a wrong order fails at the tap.
        ASSERT_THAT(controls(), Contains(testing::HasSubstr("::Close")).Times(1));
        tap("Close" + name);
        wait(0.5);
    }
    EXPECT_TRUE(canTap("OpenSettingPopUpp"));
}

TEST_F(Frame, TheMainMenuKeepsOneOfItsPopUpsOpenUnderTheBars) {
    startWith();
    GameScene& s = scene();
    const std::pair<const char*, const PopUp*> menus[] = {
        {"InventoryPopUp", &s.inventory}, {"UpgradePopUp", &s.upgrades}, {"SkillPopUp", &s.skillBook},
        {"DungeonPopUp", &s.dungeons},    {"GachaPopUp", &s.gacha},      {"ShopPopUp", &s.shop},
        {"QuestPopUp", &s.quests},        {"BattlePassPopUp", &s.pass},  {"RankingPopUp", &s.ranking}};
    // The window from the turn before is still open at each tap, so opening the next one has to
    // close it.
    for (const auto& [button, opened] : menus) {
        SCOPED_TRACE(button);
        tap(fmt::format("{0}::Open{0}", button));
        wait(0.5);
        for (const auto& [name, popUp] : menus) EXPECT_EQ(popUp->isOpen(), popUp == opened) << name;
        // The upgrade window alone leaves the bars where they are.
        EXPECT_EQ(s.hud.MoneyInfo->order() > opened->order(), opened != &s.upgrades);
    }
    // A second tap on the same button closes the window, and the bars sink back below its order.
    tap("OpenRankingPopUp");
    EXPECT_FALSE(s.ranking.isOpen());
    EXPECT_LT(s.hud.MoneyInfo->order(), s.ranking.order());
}

TEST_F(Frame, OfSeveralLevelUpsTheLastStaysOnTheToastForAWhile) {
    startWith();
    const XpCurve& curve = game().context.curve;
    // Takes off the experience already held, so that the total lands midway between two
    // thresholds: level 20 at 50%. From level 1 that makes 19 level-ups and as many alerts.
    game().context.balances.addXp((curve.threshold(19) + curve.threshold(20)) / 2 - record().userXP);
    EXPECT_EQ(alerts().size(), 19);
    EXPECT_THAT(texts(), IsSupersetOf({"레벨업! 현재레벨 : 19에서 20로 상승하였습니다!", "Lv20", "50%"}));
    wait(3);
    EXPECT_FALSE(shows("19에서 20로"));
}

// Ten grants of 12345 make 123450 rubies, which are in the record before the panel has shown its
// tiles.
TEST_F(Frame, AGrantIsCreditedAtOnceAndItsPanelClosesOnlyAfterItsLastTile) {
    startWith();
    std::vector<RewardCode> codes(10, "ruby/12345");
    codes.emplace_back("coin/500000000");
    give(codes);
    EXPECT_EQ(record().userRuby, 123'450);

    // Tapped too early on purpose: the tiles are still coming, so the panel must stay. The same
    // tap works a second later.
    tap("RewardPopUp::Close");
    EXPECT_TRUE(showsRewards());
    wait(1);
    EXPECT_THAT(texts(), Contains("12345").Times(10));
    EXPECT_THAT(texts(), Contains("5억"));
    EXPECT_THAT(overflows(), IsEmpty());
    tap("RewardPopUp::Close");
    EXPECT_FALSE(showsRewards());
}

// The skill starts at its highest level, so another copy turns into 10000 rubies. That exchange
// opens the panel, while the 77 rods granted with it stay unseen.
TEST_F(Frame, ASilentGrantShowsOnlyWhatItExchanged) {
    startWith({{"Skills/skillSlashLevel", 50}});
    give({"rareRod/1"}, true);
    EXPECT_FALSE(showsRewards());

    give({"rareRod/77", "skillSlash/1"}, true);
    wait(0.5);
    EXPECT_THAT(alerts(), Contains(Alert{"알림!", "스킬이 최대 레벨이므로 루비로 교환됩니다"}));
    EXPECT_THAT(texts(), Contains("10000"));
    EXPECT_THAT(texts(), testing::Not(Contains("77")));
}

TEST_F(Frame, TheSettingsOutlastTheRunAndSaveAndExitStoresTheRecord) {
    startWith();
    tap("OpenSettingPopUpp");
    // The damage switch is tapped twice and so ends where it began, ON, while the shake switch
    // ends OFF.
    for (const char* control : {"ShakeBtn", "DamageShowBtn", "DamageShowBtn", "EffectSoundOnOffBtn"}) tap(control);
    // A quarter is exact in binary, so it can be compared for equality after being stored and read
    // back.
    game().context.local.mainVolume = 0.25f;
    tap("EffectShowBtn");
    tap("Review");
    EXPECT_THAT(driver().observed().openedAddresses, ElementsAre(Settings().storePage));
    record().userRuby = 7;
    tap("saveAndExit");
    ASSERT_TRUE(driver().ended());

    restart();
    tap("OpenSettingPopUpp");
    EXPECT_EQ(record().userRuby, 7);
    EXPECT_THAT(texts(), IsSupersetOf({"화면 흔들림 OFF", "데미지 표시 ON", "이펙트 표시 OFF", "OFF"}));
    EXPECT_EQ(game().context.local.mainVolume, 0.25f);
    EXPECT_THAT(overflows(), IsEmpty());
}

// The clock starts at 09:05, so 75 seconds later it must read 06. The coins must have grown
// meanwhile, although fewer frames are drawn.
TEST_F(Frame, PowerSaveShowsTheClockAndTheBatteryWhileTheHuntGoesOn) {
    startWith();
    setClock(DateTime(2026, 5, 1, 9, 5));
    driver().observed().batteryLevel = 0.87f;
    const BigInt coins = record().usercoin;
    tap("OpenOfflineModePopUp");
    EXPECT_THAT(texts(), IsSupersetOf({"09", "05", "87%"}));

    wait(75);
    EXPECT_THAT(texts(), Contains("06"));
    EXPECT_GT(record().usercoin, coins);
    tap("CloseOfflineModePopUp");
    EXPECT_EQ(game().context.time.targetFrameRate, 60);
}

TEST_F(Frame, AnUnknownBatteryLevelIsADash) {
    // With no level set by the test, the machine's own battery would be shown, so the dash can be
    // checked just where there is none.
    if (driver().platform().services().device.batteryLevel()) GTEST_SKIP() << "this machine has a battery";
    startWith();
    tap("OpenOfflineModePopUp");
    EXPECT_THAT(texts(), Contains("-"));
}

// Holds both arguments by reference across the wait, so the caller must keep them alive until the
// routine ends.
Routine askSeasonTime(ServerTime& serverTime, std::string& text) {
    text = co_await serverTime.GetFinishSeasonTime();
}

TEST_F(Frame, TheSeasonsTimeLeftIsCountedToTheSettingsEndAndNeverBelowNothing) {
    // Has to be set before startWith(), which starts the game with these settings.
    options.platform.adjustSettings = [](Settings& settings) { settings.seasonEnd = DateTime(2026, 7, 1); };
    startWith();
    struct Case {
        DateTime time;
        bool timeFails;
        const char* expected;
    };
    // From 18:30 on 18 June to midnight on 1 July is 12 days and 5.5 hours, cut to 5. Half an hour
    // before the end and three days after it both read zero, and a failed time gives a dash.
    const Case cases[] = {{DateTime(2026, 6, 18, 18, 30), false, "12일 5시간"},
                          {DateTime(2026, 6, 30, 23, 30), false, "0일 0시간"},
                          {DateTime(2026, 7, 4, 2, 10), false, "0일 0시간"},
                          {DateTime(2026, 6, 18, 18, 30), true, "-"}};
    for (const auto& [time, timeFails, expected] : cases) {
        setClock(time);
        // Set in every turn, on or off, so no case inherits the fault of another.
        fault(Fault::Time, timeFails);
        std::string text;
        Routines routines(game().context.time);
        routines.start(askSeasonTime(game().context.serverTime, text));
        frames(3);
        EXPECT_EQ(text, expected) << time.format("yyyy-MM-dd HH:mm") << (timeFails ? " without the time" : "");
    }
}

}  // namespace
}  // namespace ew

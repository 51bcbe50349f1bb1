#include "game/game_manager.h"
#include "game/game_scene.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Pair;

constexpr const char* kPresents = "UserData/player/Presents";

class DailyPlay : public Play {
protected:
    /// Today's reset is paid, and the player is too weak to kill anything: the balances change only by claims.
    static RecordKeys quiet(RecordKeys keys) {
        keys.insert(keys.end(), {{"nowmap", "SnowMountainRound1"},
                                 {"bestmap", "SnowMountainRound1"},
                                 {"Att/lastSystemAttDay", "2026-05-01"}});
        return keys;
    }

    void start(RecordKeys keys = {}) { startWith(quiet(std::move(keys))); }

    /// A tap, and the time that a pop-up takes to fill itself.
    void press(std::string_view control) {
        tap(control);
        wait(0.3);
        EXPECT_THAT(overflows(), IsEmpty()) << control;
    }

    void claim(std::string_view control) {
        press(control);
        press("RewardPopUp::Close");
    }

    void enterCoupon(std::string_view code) {
        type("_couponInput", code);
        press("UseCoupon");
    }

    /// Everything that a claim can pay into, as it is stored.
    std::string storedBalances() {
        return stored("rubys") + " " + stored("coins") + " " + stored("upgradestone") + " " + stored("dungeonticket");
    }
};

TEST_F(DailyPlay, ANewPlayerIsWelcomedOnce) {
    registerPlayer();
    store(quiet({{"rubys", "0"}, {"coins", "0"}}));
    load();
    wait(0.3);
    EXPECT_TRUE(scene().badges._newUserEvent->visible());
    claim("NewUserRewardPopUp::GetRewardBtn");
    EXPECT_TRUE(shows("받기 완료!"));
    EXPECT_FALSE(scene().badges._newUserEvent->visible());
    scene().welcome.GetRewardBtn();

    crash();
    load();
    EXPECT_FALSE(scene().welcome.isOpen());
    EXPECT_EQ(record().userRuby, 5000);
    EXPECT_EQ(record().usercoin, 500'000'000);
}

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
    crash();
    load();
    EXPECT_FALSE(scene().attendance.isOpen());
    closePopUps();

    setClock(DateTime(2026, 5, 2));
    wait(61);
    claim("AttendancePopUp::btnClick(2)");
    EXPECT_EQ(stored("Att/Season2EarnAtt"), R"({"allAttDay":2,"lastAttDay":"2026-05-02"})");
    EXPECT_EQ(stored("rubys"), "10000");
}

TEST_F(DailyPlay, WithoutTheTimeOrItsRecordTheBoardAlertsAndGrantsNothing) {
    start({{"rubys", "0"}});
    const Alert failed{"오류!", "출석 정보를 받아오지 못했습니다."};
    press("OpenAttendancePopUp");
    press("CloseAttendancePopUp");
    for (const Fault service : {Fault::Time, Fault::Database}) {
        fault(service);
        press("OpenAttendancePopUp");
        EXPECT_THAT(alerts(), ElementsAre(failed));
        for (int day = 1; day <= 30; ++day) EXPECT_FALSE(canTap(fmt::format("AttendancePopUp::btnClick({})", day)));
        EXPECT_FALSE(shows("초기화까지"));
        fault(service, false);
        scene().attendance.btnClick(1);
        wait(0.3);
        EXPECT_THAT(alerts(), ElementsAre(failed));
        press("CloseAttendancePopUp");
    }
    press("OpenAttendancePopUp");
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
        EXPECT_FALSE(shows("일 0시간")) << screen;
    }
}

TEST_F(DailyPlay, AStartPaysTheTimeAwayAndThePreviousSeasonOnceWithTheirMarks) {
    registerPlayer();
    store(quiet(
        {{"coins", "0"}, {"xp", "10"}, {"Att/LastEnter", "2026-05-01-11-50"}, {"Att/Season1EarnAtt/allAttDay", 30}}));
    touchToStart();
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
    alerts();
    press("GetRewardFreeBattlePass(1)");
    EXPECT_THAT(alerts(), ElementsAre(Pair("알림!", "이미 획득한 보상입니다.")));
    close();
    EXPECT_EQ(stored("rubys"), std::to_string(600 + 1000 + 2500 + 5000));
    EXPECT_EQ(stored("quest/day/complete"), "Time");
    EXPECT_EQ(stored("BattlePassS2Real"), R"({"Point":5,"freePassEarn":"1","premiumPassEarn":"1"})");
}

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
    fault(Fault::Database);
    wait(10);
    EXPECT_TRUE(badges._post->visible());
}

TEST_F(DailyPlay, TheMailboxBadgeLightsExactlyWhenThePanelListsAPresent) {
    start();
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

TEST_F(DailyPlay, ASpinTakesOneCloverAndPaysOnePrizeHoweverItEnds) {
    start({{"event/clover/eventClover", "3"}});
    press("OpenEventPopUp");
    EXPECT_TRUE(shows("00:00:09"));
    const auto onlyTheTurnChanged = [this](PlayerRecord before) {
        before.questTDNow = record().questTDNow;
        before.questRPNow = record().questRPNow;
        return payForTurn(before) && before == record();
    };

    PlayerRecord before = record();
    press("TurnWheelForCoins");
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
    claim("CloseEventPopUp");
    EXPECT_FALSE(onlyTheTurnChanged(before));

    restart();
    const std::string balances = storedBalances();
    press("OpenEventPopUp");
    EXPECT_TRUE(shows("Ready!"));
    press("TurnWheelButtonClick");
    restart();
    EXPECT_NE(storedBalances(), balances);
    press("OpenEventPopUp");
    press("TurnWheelButtonClick");
    EXPECT_THAT(alerts(), ElementsAre(Pair("알림", "클로버가 부족합니다.")));
}

TEST_F(DailyPlay, ASaveDuringASpinDoesNotPayItTwice) {
    start({{"event/clover/eventClover", "1"}});
    press("OpenEventPopUp");
    press("TurnWheelButtonClick");
    game().context.saver.Save();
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
    scene().ads.ShowBuffAd();
    frames(3);
    EXPECT_THAT(alerts(), ElementsAre(Pair("광고", "광고 시청 완료! 1시간동안 버프가 적용됩니다.")));
    EXPECT_THAT(reports(), ElementsAre("===광고 시청 완료===\r\n유저 아이디 : player\r\n유저 닉네임 : 마법사"));
    EXPECT_EQ(stored("Att/BuffRemainTime"), "2026-05-01-14-00-00");

    BuffAds unloaded(game().context);
    unloaded.ShowBuffAd();
    EXPECT_THAT(alerts(), ElementsAre(Pair("알림!", "광고 시청이 중단되었습니다.")));
}

TEST_F(DailyPlay, APresentTakesItselfAndTheExpiredOutOfTheMailboxAndNothingElse) {
    const std::string twin = "ruby/70/<size=9>쌍둥이/내용/202605021406";
    const std::string late = "coin/5/늦은 선물/내용/202701010000";
    const std::string before = twin + "&ruby/1/옛날/내용/202001010000&broken&" + twin;
    start({{"rubys", "0"}, {"Presents", before}});
    press("OpenPostPopUp");
    EXPECT_THAT(texts(), IsSupersetOf({"<size=9>쌍둥이", "1일 2시간 5분 남음"}));
    EXPECT_FALSE(canTap("Present::GetPresent(2)"));

    set(kPresents, before + "&" + late);
    tap("Present::GetPresent(1)");
    scene().mailbox.GetPresent(1);
    wait(0.3);
    EXPECT_EQ(stored("Presents"), "broken&" + twin + "&" + late);
    EXPECT_EQ(stored("rubys"), "70");

    press("RewardPopUp::Close");
    claim("Present::GetPresent(0)");
    claim("Present::GetPresent(0)");
    EXPECT_EQ(stored("Presents"), "broken");
    EXPECT_TRUE(shows("받은 우편이 없습니다."));
}

TEST_F(DailyPlay, TheMailboxTellsOfAMissingTimeAndStopsTheGameOnAFailedRead) {
    start();
    fault(Fault::Time);
    press("OpenPostPopUp");
    EXPECT_THAT(alerts(), ElementsAre(Pair("오류!", "선물을 받아오지 못했습니다.")));
    press("ClosePostPopUp");
    fault(Fault::Time, false);
    fault(Fault::Database);
    press("OpenPostPopUp");
    EXPECT_TRUE(shows("선물함 목록을 가져오는데 실패했습니다."));
}

Routine give(SceneContext& context, std::string title, std::vector<bool>& outcomes) {
    const bool given = co_await GivePresent(context, "ruby", 9, title, "내용", 2);
    outcomes.push_back(given);
}

TEST_F(DailyPlay, APresentIsGivenOnlyInAFormThatReadsBack) {
    start();
    setClock(DateTime(2026, 5, 1, 13));
    Routines routines(game().context.time);
    std::vector<bool> outcomes;
    for (const char* title : {"a/b", "a&b", "하나", "둘"}) routines.start(give(scene().context, title, outcomes));
    wait(0.3);
    fault(Fault::Time);
    routines.start(give(scene().context, "셋", outcomes));
    wait(0.3);
    EXPECT_THAT(outcomes, ElementsAre(false, false, true, true, false));
    EXPECT_EQ(stored("Presents"), "ruby/9/하나/내용/202605031300&ruby/9/둘/내용/202605031300");
}

TEST_F(DailyPlay, ACouponPaysOnceAndARefusedOneChangesNothing) {
    start({{"rubys", "0"}, {"UsedCoupon", "SPRING"}});
    setJson("GameData/Coupon", R"({"SPRING":"ruby,1","RING":"ruby,1000/coin,5","BAD":"ruby,1/coin"})");
    press("OpenSettingPopUpp");
    const std::string unknown = "존재하지 않는 쿠폰입니다.";
    const std::pair<const char*, std::string> refusals[] = {{"", "쿠폰번호를 입력해주세요."},
                                                            {"ring", unknown},
                                                            {"../RING", unknown},
                                                            {"BAD", unknown},
                                                            {"SPRING", "이미 사용한 쿠폰입니다."}};
    for (const auto& [code, why] : refusals) {
        enterCoupon(code);
        EXPECT_THAT(alerts(), ElementsAre(Pair("알림", why))) << code;
    }

    type("_couponInput", "RING");
    tap("UseCoupon");
    claim("UseCoupon");
    EXPECT_EQ(stored("rubys"), "1000");
    EXPECT_EQ(stored("UsedCoupon"), "SPRING/RING");
    EXPECT_THAT(reports(),
                ElementsAre("====유저 쿠폰사용====\r\n유저닉네임 : 마법사\r\n유저아이디 : player\r\n쿠폰코드 : RING"));
}

TEST_F(DailyPlay, ACouponIsNotRedeemedWhenTheUsedOnesCannotBeRead) {
    start({{"rubys", "0"}, {"UsedCoupon", "OLD"}});
    set("GameData/Coupon/NEW", "ruby,1");
    const Make<InputField> field = inputField("code", "", 8);
    field->setText("NEW");
    scene().coupons.UseCoupon(*field);
    game().context.services.database.settle();  // The coupon itself is read before the database fails.
    fault(Fault::Database);
    wait(0.3);
    EXPECT_THAT(alerts(), ElementsAre(Pair("오류!", "쿠폰 정보를 받아오지 못했습니다.")));
    fault(Fault::Database, false);
    close();
    EXPECT_EQ(stored("UsedCoupon"), "OLD");
    EXPECT_EQ(stored("rubys"), "0");
}

struct Claim {
    const char* name;
    const char* opener;
    const char* control;
    const char* mark;  ///< The key that tells that it was claimed.
};

class KilledDuringAClaim : public DailyPlay, public testing::WithParamInterface<Claim> {};

// A kill leaves what is stored at that frame, so each frame's stored state is one kill's outcome.
TEST_P(KilledDuringAClaim, TheRewardAndItsMarkAreStoredTogetherOrNotAtAll) {
    const Claim& made = GetParam();
    start({{"quest/day/Gacha", 30},
           {"quest/repeat/Gacha", 30},
           {"BattlePassS2Real/Point", 5},
           {"playerBasePowerLevel", "10"},
           {"event/clover/eventClover", "1"},
           {"Presents", "ruby/1/a/b/202701010000"}});
    set("GameData/Coupon/GIFT", "ruby,1");
    restart();
    wait(57);  // The minute's save falls into the frames that are looked at, and into the roulette's spin.
    if (made.opener) press(made.opener);
    if (canTap("_couponInput")) type("_couponInput", "GIFT");

    const std::string balances = storedBalances();
    const std::string mark = stored(made.mark);
    tap(made.control);
    for (int frame = 0; frame < 5 * 60; ++frame) {
        ASSERT_EQ(storedBalances() != balances, stored(made.mark) != mark) << "at frame " << frame;
        frames();
    }
    crash();
    EXPECT_NE(storedBalances(), balances);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, KilledDuringAClaim,
    testing::Values(Claim{"Welcome", "OpenNewUserRewardPopUp", "NewUserRewardPopUp::GetRewardBtn",
                          "Earn/newUserReward"},
                    Claim{"Attendance", "OpenAttendancePopUp", "AttendancePopUp::btnClick(1)", "Att/Season2EarnAtt"},
                    Claim{"DailyQuest", "OpenQuestPopUp", "BtnDayClick(Gacha)", "quest/day/complete"},
                    Claim{"RepeatQuest", "OpenQuestPopUp", "BtnRepeatClick(Gacha)", "quest/repeat/Gacha"},
                    Claim{"FreePass", "OpenBattlePassPopUp", "GetRewardFreeBattlePass(1)", "BattlePassS2Real"},
                    Claim{"PremiumPass", "OpenBattlePassPopUp", "GetRewardPremiumBattlePass(1)", "BattlePassS2Real"},
                    Claim{"Guide", nullptr, "GuideManager::GetReward", "GuideMissionLevel"},
                    Claim{"Present", "OpenPostPopUp", "Present::GetPresent(0)", "Presents"},
                    Claim{"Coupon", "OpenSettingPopUpp", "UseCoupon", "UsedCoupon"},
                    Claim{"Roulette", "OpenEventPopUp", "TurnWheelButtonClick", "event/clover"}),
    [](const auto& claim) { return claim.param.name; });

}  // namespace
}  // namespace ew

// The mailbox, coupons, and a claim of any kind cut off at any frame.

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

TEST_F(DailyPlay, APresentTakesItselfAndTheExpiredOutOfTheMailboxAndNothingElse) {
    const std::string twin = "ruby/70/<size=9>쌍둥이/내용/202605021406";
    const std::string late = "coin/5/늦은 선물/내용/202701010000";
    // Entries are joined by & and hold kind, amount, title, text and expiry between slashes. Of
    // the two equal ones, the expired one and the unreadable one, the list shows only the twins,
    // as 0 and 1.
    const std::string before = twin + "&ruby/1/옛날/내용/202001010000&broken&" + twin;
    start({{"rubys", "0"}, {"Presents", before}});
    press("OpenPostPopUp");
    EXPECT_THAT(texts(), IsSupersetOf({"<size=9>쌍둥이", "1일 2시간 5분 남음"}));
    EXPECT_FALSE(canTap("Present::GetPresent(2)"));

    set(kPresents, before + "&" + late);
    // Another present has been stored since the list was drawn, so the claim must start from the
    // stored mailbox, or writing it back would lose the newcomer.
    tap("Present::GetPresent(1)");
    // This second call for the same present comes while the first is under way and must not pay
    // again: the balance ends at 70 and not at 140.
    scene().mailbox.GetPresent(1);
    wait(0.3);
    // Only one of the two equal entries goes, together with the expired one. The entry that cannot
    // be read stays where it is.
    EXPECT_EQ(stored("Presents"), "broken&" + twin + "&" + late);
    EXPECT_EQ(stored("rubys"), "70");

    press("RewardPopUp::Close");
    claim("Present::GetPresent(0)");
    // The first claim takes the remaining twin, and the late present moves up to index 0.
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

// The title is taken by value because the coroutine goes on after the call has returned; a
// reference to the temporary string would dangle by then.
Routine give(SceneContext& context, std::string title, std::vector<bool>& outcomes) {
    const bool given = co_await GivePresent(context, "ruby", 9, title, "내용", 2);
    outcomes.push_back(given);
}

TEST_F(DailyPlay, APresentIsGivenOnlyInAFormThatReadsBack) {
    start();
    setClock(DateTime(2026, 5, 1, 13));
    Routines routines(game().context.time);
    std::vector<bool> outcomes;
    // A / or & inside a title would split the stored entry, so the first two are refused. The
    // other two start together and must both end up in the mailbox, so neither write may replace
    // the other.
    for (const char* title : {"a/b", "a&b", "하나", "둘"}) routines.start(give(scene().context, title, outcomes));
    wait(0.3);
    fault(Fault::Time);
    routines.start(give(scene().context, "셋", outcomes));
    wait(0.3);
    EXPECT_THAT(outcomes, ElementsAre(false, false, true, true, false));
    // The expiry is the set clock plus two days, the last argument of GivePresent.
    EXPECT_EQ(stored("Presents"), "ruby/9/하나/내용/202605031300&ruby/9/둘/내용/202605031300");
}

TEST_F(DailyPlay, ACouponPaysOnceAndARefusedOneChangesNothing) {
    start({{"rubys", "0"}, {"UsedCoupon", "SPRING"}});
    // The second reward of BAD has no amount, so the whole coupon counts as unknown and not even
    // its valid first part is paid.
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
    // The same code is used twice in a row, yet 1,000 ruby are paid and the code is noted once.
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
    // Null when the control can be tapped without opening a pop-up first.
    const char* opener;
    const char* control;
    const char* mark;  ///< The key that tells that it was claimed.
};

class KilledDuringAClaim : public DailyPlay, public testing::WithParamInterface<Claim> {};

// A kill leaves what is stored at that frame, so each frame's stored state is one kill's outcome.
TEST_P(KilledDuringAClaim, TheRewardAndItsMarkAreStoredTogetherOrNotAtAll) {
    const Claim& made = GetParam();
    // One starting record makes each claim of the list below possible, so a case differs only in
    // what it opens and taps.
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
        // Both must have changed or neither: a reward stored even one frame ahead of its mark
        // fails here.
        ASSERT_EQ(storedBalances() != balances, stored(made.mark) != mark) << "at frame " << frame;
        frames();
    }
    crash();
    // The loop would also pass if nothing were ever claimed, so the balances must differ in the
    // end. The crash comes first, so the reward cannot owe its storing to an orderly close.
    EXPECT_NE(storedBalances(), balances);
}

// The claim names become part of the test names, so each must be unique and made of letters and
// digits.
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

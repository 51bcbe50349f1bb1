// Walks through every screen. With EMBERWAND_SHOTS set to a folder, it also leaves a picture of each there.

#include <fmt/core.h>

#include <cstdlib>

#include "app/alarm_manager.h"
#include "app/kit/pop_up.h"
#include "app/kit/theme.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/engine/log.h"
#include "platform/engine/stage.h"
#include "support/play.h"

namespace ew {
namespace {

/// A screen, and the taps that lead to it from the one before.
struct Stop {
    // Names the stop in failure messages and in the file name of its picture, so it has to be
    // usable as part of a file name.
    std::string_view screen;
    // Tapped in this order. Where a control's full name has a class in front, as in
    // "InventoryPopUp::OpenUpgradePopUp", the shorter form without it is used wherever that is
    // enough.
    std::vector<std::string_view> taps;
};

// The order matters: each stop begins on the screen that the one before left open, so its first
// taps often close that screen. "mail", for one, closes the report, the profile and the ranking,
// innermost first, before it opens the mailbox. The tour needs a bare field at its start and
// leaves one at its end, so a new stop must fit between its neighbours.
const std::vector<Stop> kTour{
    {"inventory", {"OpenInventoryPopUp", "BtnClick(normalCane)"}},
    {"inventory-last", {"BtnClick(mysticStaff)"}},
    {"weapon-upgrade", {"BtnClick(normalCane)", "InventoryPopUp::OpenUpgradePopUp"}},
    {"upgrade-1", {"closeUpgradePopUp", "UpgradePopUp::OpenUpgradePopUp"}},
    {"upgrade-2", {"OpenUpgrade2"}},
    {"upgrade-3", {"OpenUpgrade3"}},
    {"skills", {"OpenSkillPopUp"}},
    {"hub-ranked", {"OpenDungeonPopUp"}},
    {"hub-promotion", {"BtnPromotionClick"}},
    {"hub-xp", {"BtnXpDungeonClick"}},
    {"hub-gold", {"BtnGoldDungeonClick"}},
    {"dungeon-entry", {"GoldDungeonClick(1)"}},
    {"sweep", {"CanCelDundeon", "OpenDungeonGetAllRewardPopUp"}},
    {"gacha", {"CloseDungeonGetAllRewardPopUp", "OpenGachaPopUp"}},
    {"shop", {"OpenShopPopUp"}},
    {"quests", {"OpenQuestPopUp"}},
    {"pass", {"OpenBattlePassPopUp"}},
    {"ranking-season", {"OpenRankingPopUp"}},
    {"ranking-xp", {"BtnXPTotalRanking"}},
    {"profile", {"ClickGO(rival)"}},
    {"report", {"ClickUserReport"}},
    {"mail", {"CloceUserReportPopUp", "UserPopUpClose", "CloseRankingPopUp", "OpenPostPopUp"}},
    {"attendance", {"ClosePostPopUp", "OpenAttendancePopUp"}},
    {"roulette", {"CloseAttendancePopUp", "OpenEventPopUp"}},
    {"achievements", {"CloseEventPopUp", "OpenAchievementsPopUp"}},
    {"notices", {"CloseAchievementsPopUp", "OpenNoticePopUp", "Notice_Arrow_Click::Onclick(0)"}},
    {"buff", {"CloseNoticePopUp", "OpenBuffPopUp"}},
    {"settings", {"CloseBuffPopUp", "OpenSettingPopUpp"}},
    {"inquiry", {"ReportOpen"}},
    {"map", {"ReportClose", "CloseSettingPopUpp", "OpenStageChangePopUp"}},
    {"rounds", {"ClickStage(0)"}},
    {"chat", {"CloseStageChangePopUp", "clicklongchat"}},
    {"power-save", {"clickshortchat", "OpenOfflineModePopUp"}},
    {"field", {"CloseOfflineModePopUp"}},
};

// Unlike the tour's stops, each of these begins on the bare field, since visitBosses() leaves a
// fight before it goes on to the next mode.
const std::vector<Stop> kBossModes{
    {"boss-round", {"RoundBoss"}},
    {"boss-gold", {"OpenDungeonPopUp", "BtnGoldDungeonClick", "GoldDungeonClick(1)", "StartDundeon"}},
    {"boss-xp", {"OpenDungeonPopUp", "BtnXpDungeonClick", "XpDungeonClick(1)", "StartDundeon"}},
    {"boss-promotion", {"OpenDungeonPopUp", "BtnPromotionClick", "StartPromotionDungeon"}},
};

/// Every group full, up to the last unit.
const std::string kHuge(68, '8');
// Serves in AtTheEnd as the name of both the rival and the player, so that a name this wide has to
// fit in the ranking rows as well as in the player's own labels.
const std::string kLongestNickname = "뷁뷁뷁뷁뷁뷁뷁뷁뷁뷁뷁뷁";

// Taps its way to a screen with visit() and judges what is there with look(). The checks are
// expectations, not assertions, so one bad screen does not keep the later ones from being judged.
class Looks : public Play {
protected:
    /// Lets the screen come to rest, and judges it.
    void look(std::string_view screen, double settling = 0.6) {
        SCOPED_TRACE(screen);
        // Pop-ups are still moving right after a tap; measured then, their texts and buttons would
        // not be where they end up.
        wait(settling);
        EXPECT_THAT(overflows(), testing::IsEmpty());
        // The shorter side counts, so a wide but flat button fails too. Half a unit is allowed for
        // rounding.
        for (const auto& [name, rect] : driver().controls()) {
            EXPECT_GE(std::min(rect.w, rect.h), theme::touch - 0.5f) << name;
        }
        // Without the variable, getenv gives null and the checks above are all that happens.
        if (const char* shots = std::getenv("EMBERWAND_SHOTS")) {
            const char* test = testing::UnitTest::GetInstance()->current_test_info()->name();
            std::filesystem::create_directories(shots);
            // The test's name keeps the tests' pictures apart, and the running number keeps them
            // in order and lets one screen be seen several times: the first is
            // "AtTheBeginning-01-title.png".
            shot(std::filesystem::path(shots) / fmt::format("{}-{:02}-{}.png", test, ++seen_, screen));
        }
    }

    void visit(const Stop& stop) {
        for (const std::string_view control : stop.taps) {
            tap(control);
            // Gives what the tap opened time to appear, as the next tap needs a control on it.
            wait(0.3);
        }
        look(stop.screen);
    }

    /// Each pop-up that lies over the field, from the top.
    void peelPopUps() {
        // Judges the topmost pop-up before anything is closed; the loop then judges what each
        // closing uncovers.
        look("start");
        // The settings button lies on the field, so being able to tap it is the sign that no
        // pop-up covers it any more.
        while (!canTap("OpenSettingPopUpp")) {
            const std::vector<std::string> names = controls();
            // Relies on the naming of close buttons, such as
            // "AttendancePopUp::CloseAttendancePopUp". The stop below only views the name found,
            // so `names` has to live until visit() returns.
            const auto closer = std::ranges::find_if(
                names, [](const std::string& name) { return name.find("::Close") != std::string::npos; });
            // With no close button in reach the loop could not go on. The assertion leaves this
            // helper, not the test that called it.
            ASSERT_NE(closer, names.end());
            visit({"start", {*closer}});
        }
    }

    /// The dragon is too weak to end a fight before it was looked at.
    void visitBosses() {
        // A full copy, so that the weakened values, and whatever the fights change in the record,
        // can be undone in one step below.
        const PlayerRecord before = record();
        record().playerBasePowerLevel = 0;
        // AtTheEnd arrives here with the last round and the last tier reached. The caps put it one
        // below each, so that there is still a round and a tier to fight for; a record further
        // down keeps its own values.
        record().nowmap = std::min(before.nowmap, kLastRound - 1);
        record().userPromotion = std::min(before.userPromotion, kLastTier - 1);
        for (const Stop& mode : kBossModes) {
            visit(mode);
            // A second look at the same fight two seconds on, when the boss and its attacks have
            // moved.
            look(mode.screen, 2);
            tap("CancleBossEvent");
        }
        // The ranking fight that follows is fought with the player's own strength again.
        record() = before;
        tap("OpenDungeonPopUp");
        tap("StartRankBoss");
        look("boss-ranking", 5);
        // Leaving this fight opens a result pop-up with a close button of its own, which is why
        // the mode is not in kBossModes.
        visit({"ranking-result", {"CancleBossEvent"}});
        tap("CloseRankingOverPopUp");
    }

    // Runs a second player on the same folder, so that the player under test finds a rival on the
    // boards and a long message in the chat. It has to be done before that player starts. The
    // score is text because the 68 digits of kHuge fit no built-in integer.
    void addRival(const std::string& name, const std::string& score) {
        Player rival(folder.path(), "rival", name);
        rival.startWith({{"season2RealRanked", score}, {"xp", score}});
        rival.tap("clicklongchat");
        rival.type("inputFieldChat", "오늘 랭킹전 같이 하실 분 있나요? 전설 지팡이가 드디어 나왔어요!");
        rival.tap("OnEnterSend");
        // Lets the message go out before the rival leaves.
        rival.frames(4);
        rival.close();
    }

private:
    // Listens for as long as the fixture lives, so an error logged on any screen fails the test,
    // even if the screen looks right. Lesser types pass, which relies on their being ordered below
    // Error.
    log::Listener errors_{[](const log::Line& line) { EXPECT_LT(line.type, log::Type::Error) << line.text; }};
    // Starts at 0 in each test, as GoogleTest builds a new fixture for each.
    int seen_ = 0;
};

// Fills the record in memory with values at or near their limits, to make the numbers on the
// screens as wide as they get. Nothing is stored until the caller closes the game.
void playToTheEnd(PlayerRecord& record) {
    record.usercoin = record.userRuby = record.userUpgradeStone = record.userXP = BigInt(kHuge);
    record.userRankingBestScore = BigInt(kHuge);
    record.playerBasePowerLevel = record.eventClover = 9'999'999;
    record.nowmap = record.bestmap = kLastRound;
    record.userPromotion = kLastTier;
    record.nowequip = nameOf(WeaponCode::mysticStaff);
    record.userWeaponGachaLevel = 20;
    record.userWeaponGachaCount = record.userBattlePassPoint = 999'999;
    record.userGuideMissionLevel = 100;
    record.getSkillList = "skillRounded/skillTeleport/skillSlash/skillFireball/skillFirewall";
    std::ranges::fill(record.weapons, WeaponRecord{9'999'999, 100, true});
    std::ranges::fill(record.criticalPercent, 100.f);
    std::ranges::fill(record.skills, Leveled{MaxSkillCount, 0});
    std::ranges::fill(record.relics, Leveled{9999, 999'999});
    std::ranges::fill(record.dungeons, DungeonRecord{9999, kDungeonLevels});
    std::ranges::fill(record.questRPNow, 99'999'999);
    std::ranges::fill(record.monsterCounts, kKillCap);
}

// Adds parents before their children and goes on inside a pop-up, so nested ones are found as
// well. A hidden node ends the search of its whole branch. The pointers do not own the nodes, so
// the list is made anew for each moment.
void collectOpenPopUps(Node& node, std::vector<PopUp*>& found) {
    if (!node.shown()) return;
    if (auto* popUp = dynamic_cast<PopUp*>(&node)) found.push_back(popUp);
    for (const auto& child : node.children()) collectOpenPopUps(*child, found);
}

TEST_F(Looks, AnAlertLeavesTheTitleOfEveryOpenPopUpClear) {
    startWith();
    Stage& stage = scene().context.stage;
    AlarmManager& alarm = scene().context.alarm;
    // The taps that open some pop-ups, and those that close them where the day's close buttons do not.
    const std::vector<std::pair<std::vector<std::string_view>, std::vector<std::string_view>>> ways{
        {{"OpenDungeonPopUp"}, {}},
        {{"OpenRankingPopUp"}, {}},
        {{"UpgradePopUp::OpenUpgradePopUp"}, {"UpgradePopUp::OpenUpgradePopUp"}},
        {{"OpenSettingPopUpp"}, {}},
        {{"OpenPostPopUp"}, {}},
        {{"OpenBuffPopUp"}, {}},
        {{"OpenInventoryPopUp", "BtnClick(normalCane)", "InventoryPopUp::OpenUpgradePopUp"},
         {"closeUpgradePopUp", "InventoryPopUp::OpenInventoryPopUp"}}};
    // Guards against a test that passes because it found nothing to compare.
    int judged = 0;
    for (const auto& [opening, closing] : ways) {
        for (const std::string_view control : opening) tap(control);
        // The longest that the game shows, over several lines.
        alarm.Alarm("점검 알림!",
                    "현재 점검이 예정되어있습니다. 30초후에 자동으로 저장 후 게임이 종료됩니다. 자세한내용은 "
                    "공지사항을 참고해주세요.");
        // The waits add up: the band is judged about 0.05, 0.55 and 2.65 seconds after the alert,
        // thus while it comes in as well as later.
        for (const double moment : {0.05, 0.5, 2.1}) {
            wait(moment);
            // Band and titles hang in different parts of the tree, so both are brought to canvas
            // coordinates before they are compared.
            const Rect band = stage.canvasRect(alarm.band());
            std::vector<PopUp*> open;
            collectOpenPopUps(stage.root(), open);
            for (PopUp* popUp : open) {
                SCOPED_TRACE(popUp->title().text());
                EXPECT_TRUE(band.intersection(stage.canvasRect(popUp->title())).empty());
                ++judged;
            }
        }
        // The upgrade pop-up is closed by the same control that opened it, which closePopUps()
        // would not tap.
        for (const std::string_view control : closing) tap(control);
        closePopUps();
    }
    // At least one open pop-up per moment: 3 moments for each of the 7 ways, so 21.
    EXPECT_GE(judged, 3 * ways.size());
}

TEST_F(Looks, OnlyTheTopOfTheFirstStartsPopUpsIsDrawn) {
    registerPlayer();
    load();
    const std::array<const Node*, 3> pile{&scene().welcome, &scene().notices, &scene().attendance};
    const auto drawn = [&] {
        wait(0.5);
        // The result is dropped. The call is there to have the stage drawn before `eclipsed` is
        // read.
        texts();
        std::vector<bool> each;
        // A covered pop-up remains open and visible; `eclipsed` alone tells that it is left out of
        // the drawing.
        for (const Node* popUp : pile) each.push_back(popUp->visible() && !popUp->eclipsed);
        return each;
    };
    EXPECT_THAT(drawn(), testing::ElementsAre(true, false, false));
    EXPECT_TRUE(shows("출석 보상"));
    tap("CloseNewUserRewardPopUp");
    EXPECT_THAT(drawn(), testing::ElementsAre(false, true, false));
    tap("CloseNoticePopUp");
    EXPECT_THAT(drawn(), testing::ElementsAre(false, false, true));
}

TEST_F(Looks, AtTheBeginning) {
    addRival("별빛마법사", "120000");
    ASSERT_TRUE(driver().launch());
    look("title");
    tap("TouchToStart");
    waitUntil([this] { return canTap("nicknameIf"); });
    look("nickname");
    type("nicknameIf", nickname);
    visit({"nickname-checked", {"nicknameCheck"}});
    visit({"nickname-caution", {"confirmnickname"}});
    tap("checkCaution");
    // There is no scene until the game has loaded, and the steps below need it.
    waitUntil([this] { return game().scene() != nullptr; });
    peelPopUps();

    for (const Stop& stop : kTour) visit(stop);
    visitBosses();
    visit({"welcome-reward", {"OpenNewUserRewardPopUp", "GetRewardBtn"}});
    // Opened by a direct call instead of a tap, and last, as the test does not close it again.
    scene().duplicateLogin.openDupPopUp();
    look("duplicate-login");
}

TEST_F(Looks, AtTheEnd) {
    addRival(kLongestNickname, kHuge);
    nickname = kLongestNickname;
    startWith();
    playToTheEnd(record());
    // Saves the filled record. The keys stored below have to come after this, or the save could
    // write over them.
    close();
    *options.clock += std::chrono::hours(80);
    // The clock has moved on by 3 days and 8 hours, so the next start falls on a later day. The
    // presents are two mails joined by "&", their fields parted by "/": one brings 2000000000
    // coins, the other 500 rubies.
    store({{"_Season1RealNowRanking", 99999},
           {"Att/Season1EarnAtt/allAttDay", "30"},
           {"Presents",
            "coin/2000000000/점검 보상/오래 기다려 주셔서 감사합니다. 작은 선물을 보내 드립니다./202606010000&"
            "ruby/500/시즌 선물/감사합니다/202605060000"}});
    load();
    peelPopUps();

    for (const Stop& stop : kTour) visit(stop);
    tap("setGameSpeed5x");
    // Three moments of a fast fight, 1.3 seconds apart, as numbers and monsters pile up
    // differently in each.
    for (int glance = 0; glance < 3; ++glance) look("battle", 1.3);
    tap("setGameSpeed1x");
    visitBosses();
    tap("OpenGachaPopUp");
    tap("btn1(300)");
    look("gacha-result", 0.4);
    set("UserData/player/ban/userban", "1");
    // 61 seconds are enough for a check that runs once a minute to come upon the ban just written.
    // Nothing can follow it in this test.
    look("suspended", 61);
}

}  // namespace
}  // namespace ew

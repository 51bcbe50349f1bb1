/*
 * Wires the scene's screens to one another and then runs the start of the game. Most links run
 * through signals and callbacks: one part announces an event and a handler here calls the screen
 * that answers it. The constructor does this wiring, and start then takes up the loaded record,
 * settles the day, sets battle and screens going, and ends with either a save or a presence mark.
 * The handlers capture this, so they are valid only while the scene lives.
 */
#include "game/game_scene.h"

#include "app/alarm_manager.h"
#include "app/flying_icons.h"
#include "app/game_object_manager.h"
#include "app/music_manager.h"
#include "app/reports.h"
#include "app/reward_pop_up.h"
#include "platform/engine/stage.h"
#include "record/record_saver.h"
#include "weapons/look.h"

namespace ew {

// The initialisers in the class have made all members before this body runs, so the wiring steps
// may name any screen, whatever its place in the declaration. Nothing is started here, because
// start first has to take up the loaded record.
GameScene::GameScene(Context& shared)
    : root_(shared.stage.root().emplace<Node>()),
      screens_(root_.emplace<Node>()),
      context{shared, popUpManager_, screens_.emplace<RewardPopUp>(shared), screens_.emplace<FlyingIcons>(shared.time),
              root_.emplace<programErrorPopUp>(shared)} {
    context.flyingIcons.setOrder(layer::flyingIcons);
    popUpManager_.addBar(*hud.MoneyInfo);
    addButtons();
    addSideButtons();
    connectShell();
    connectBattle();
    connectWeapons();
    connectGrowth();
    connectDaily();
    connectSocial();
}

// Some buttons do more than open a screen. The gacha's gachaEarn keeps the addresses of the
// weapon, upgrade and skill buttons, and badges keeps the dot on the quest button. These pointers
// must be set before start calls badges.start.
void GameScene::addButtons() {
    // The main menu, from left to right.
    gacha.gachaEarn.inventory = &hud.addMenuButton("InventoryPopUp::OpenInventoryPopUp", "menu/inventory", "무기",
                                                   [this] { inventory.OpenInventoryPopUp(); });
    gacha.gachaEarn.upgrade = &hud.addMenuButton("UpgradePopUp::OpenUpgradePopUp", "menu/upgrade", "강화",
                                                 [this] { upgrades.OpenUpgradePopUp(); });
    gacha.gachaEarn.skill =
        &hud.addMenuButton("SkillPopUp::OpenSkillPopUp", "menu/skill", "스킬", [this] { skillBook.OpenSkillPopUp(); });
    hud.addMenuButton("DungeonPopUp::OpenDungeonPopUp", "menu/dungeon", "던전",
                      [this] { dungeons.OpenDungeonPopUp(); });
    hud.addMenuButton("GachaPopUp::OpenGachaPopUp", "menu/gacha", "뽑기", [this] { gacha.OpenGachaPopUp(); });
    hud.addMenuButton("ShopPopUp::OpenShopPopUp", "menu/shop", "상점", [this] { shop.OpenShopPopUp(); });
    badges._quest =
        &hud.addMenuButton("QuestPopUp::OpenQuestPopUp", "menu/quest", "퀘스트", [this] { quests.OpenQuestPopUp(); })
             .emplace<RedDot>();
    hud.addMenuButton("BattlePassPopUp::OpenBattlePassPopUp", "menu/pass", "패스",
                      [this] { pass.OpenBattlePassPopUp(); });
    hud.addMenuButton("RankingPopUp::OpenRankingPopUp", "menu/ranking", "랭킹", [this] { ranking.OpenRankingPopUp(); });
}

void GameScene::addSideButtons() {
    // The right column, from the top.
    Node& right = *hud.rightColumn;
    Button& post =
        Hud::addSideButton(right, "PostPopUp::OpenPostPopUp", "menu/post", "우편", [this] { mailbox.OpenPostPopUp(); });
    badges._post = &post.emplace<RedDot>();
    Hud::addSideButton(right, "AttendancePopUp::OpenAttendancePopUp", "menu/attendance", "출석",
                       [this] { attendance.OpenAttendancePopUp(); });
    const Button& roulette = Hud::addSideButton(right, "EventPopUp::OpenEventPopUp", "menu/event", "이벤트",
                                                [this] { event.OpenEventPopUp(); });
    // Measured once, here: the stored point does not follow the button if the column is laid out
    // differently later.
    field.cloverPos = context.stage.canvasRect(roulette).centre();
    Button& gift = Hud::addSideButton(right, "NewUserRewardPopUp::OpenNewUserRewardPopUp", "menu/welcome", "선물",
                                      [this] { welcome.OpenNewUserRewardPopUp(); });
    badges._newUserEvent = &gift.emplace<RedDot>();
    Hud::addSideButton(right, "AchievementsPopUp::OpenAchievementsPopUp", "menu/achievements", "업적",
                       [this] { achievements.OpenAchievementsPopUp(); });

    // The left column, from the top.
    Node& left = *hud.leftColumn;
    Hud::addSideButton(left, "NoticePopUp::OpenNoticePopUp", "menu/notice", "공지",
                       [this] { notices.OpenNoticePopUp(); });
    // The "x2" label starts hidden, and into hands its pointer to playTime, so this must run
    // before playTime.start.
    Hud::addSideButton(left, "BuffPopUp::OpenBuffPopUp", "menu/buff", "버프", [this] { buff.OpenBuffPopUp(); })
        .add(label("x2", theme::onField.sized(20).colored(theme::gold))
                 .at(anchor::topRight, {-3, 1})
                 .hidden()
                 .into(playTime._buffGO));
    Hud::addSideButton(left, "SettingPopUpManager::OpenSettingPopUpp", "menu/settings", "설정",
                       [this] { settings.OpenSettingPopUpp(); });
    Hud::addSideButton(left, "OfflineModePopUp::OpenOfflineModePopUp", "menu/powersave", "절전",
                       [this] { powerSave.OpenOfflineModePopUp(); });
}

void GameScene::connectShell() {
    context.balances.leveledUp.connect([this](int left) {
        // The signal carries the level just left, and the text adds one: 9 is announced as a rise
        // from 9 to 10.
        context.alarm.Alarm("레벨업!", fmt::format("레벨업! 현재레벨 : {}에서 {}로 상승하였습니다!", left, left + 1));
    });
    context.music.missing.connect([this] {
        context.alarm.Alarm("오류!", "해당되는 음악이 없습니다");
        context.errorScreen.openprogramErrorPopUp("해당되는 음악이 없습니다");
    });
    context.rewards.collected.connect([this](RewardKind kind, Vec2 from) {
        const std::optional<Vec2> counter = hud.counterOf(kind);
        const std::string picture = GameObjectManager::pictureOf(kind);
        // A reward with no counter on the HUD sends no icons. Otherwise five copies start on a
        // circle of radius 34 around the origin, at 0, 72, 144, 216 and 288 degrees, with delays
        // from 0 to 0.2, so they leave one after another and meet at the counter.
        for (int i = 0; counter && i < 5; ++i) {
            const auto step = static_cast<float>(i);
            context.flyingIcons.fly({.picture = picture,
                                     .from = from + Transform::rotate(72 * step).xAxis * 34,
                                     .to = *counter,
                                     .delay = 0.05f * step,
                                     .ease = Ease::InBack,
                                     .time = TimeBase::Real});
        }
    });
    // Alerts stay above the cover, or a countdown to quitting would pass unread; so does the mark of failing saves.
    powerSave.covering.connect([this](bool covered) {
        screens_.setVisible(!covered);
        hud.keepReadableOver(covered);
    });
    systemCheck.duplicateLogin.connect([this] { duplicateLogin.openDupPopUp(); });
    systemCheck.ranksChanged.connect([this](int season, int xp) { hud.showRankChange(season, xp); });
    systemCheck.saved.connect([this] { hud.SaveMotion(); });
}

void GameScene::connectWeapons() {
    // Inventory and shop share this one handler. It reads the record whenever it runs, so the
    // signals need not say what changed; start makes the same call for the loaded look.
    const auto dress = [this] { getNowEquip(*field.CharacterAnimation, context.record, context.alarm); };
    inventory.lookChanged.connect(dress);
    shop.lookChanged.connect(dress);
}

void GameScene::connectSocial() {
    popUpManager_.addBar(chat);
    // The id is read at the click, not while wiring. The player's own card is the same pop-up that
    // shows other users.
    settings.MyInfoClick.connect([this] { userInfo.UserInfoShow(context.run.userid); });
    settings.ReportOpen.connect([this] { inquiry.ReportOpen(); });
}

void GameScene::connectBattle() {
    // Relies on the HUD having a counter for upgradeStone, whereas the handler for collected
    // rewards allows for none.
    field.stonePos = *hud.counterOf(Currency::upgradeStone);
    systemCheck.capMonsters.connect([this] { battle.spawns.capMonsters(); });
    battle.bosses.rankBossFinished.connect(
        [this] { rankingOver.OpenRankingOverPopUp(battle.bosses.nowUserRankingDamage); });
}

void GameScene::connectGrowth() {
    battleHud.stageChangeBtn.connect([this] { stageMap.OpenStageChangePopUp(); });
    battle.bosses.started.connect([this](BossMode mode, const std::string&) {
        // Only a ranking fight closes the dungeon screen from here; the other modes leave it as it
        // is.
        if (mode == BossMode::Ranking) dungeons.CloseDungeonPopUp();
    });
}

void GameScene::connectDaily() {
    settings.UseCoupon.connect([this](InputField& input) { coupons.UseCoupon(input); });
    systemCheck.dayChanged.connect([this] { attendance.OpenAttendancePopUp(); });
}

void GameScene::start() {
    context.saver.startFromLoaded();
    const bool newDay = systemCheck.payDailyReset();
    context.local.GetLocalSetting(context.services.preferences);
    systemCheck.start();
    context.balances.xpReload();
    // Lowered after xpReload and not before it, so the reload does not run with the flag already
    // down.
    context.balances.onStartLoading = false;
    battle.start();
    getNowEquip(*field.CharacterAnimation, context.record, context.alarm);

    playTime.start();
    if (!context.run.isEarnAtt) attendance.OpenAttendancePopUp();
    notices.OpenNoticePopUp();
    if (!context.record.newUserReward) welcome.OpenNewUserRewardPopUp();

    context.reports.HandleLog(context.run);
    payForTheStart();
    seasonReward.OpenSeasonRankedFinishedPopUp();
    // These begin only after payDailyReset and payForTheStart have run.
    ads.start();
    badges.start();
    chat.start();
    guide.start();

    // The marks of this start go into one commit with what they paid.
    if (newDay || context.run.userAwayMinute != 0) {
        // The minutes are tested again after payForTheStart has used them, so the idle pop-up must
        // leave them nonzero or its payment would miss this save. On the same day, 90 minutes away
        // leads here, while 0 minutes leads to the presence mark below.
        context.saver.Save();
    } else {
        context.saver.markPresence();
    }
    log::debug("현재 맵{}", mapName(context.record.nowmap));
    log::debug("최고 맵{}", mapName(context.record.bestmap));
}

void GameScene::payForTheStart() {
    if (context.run.userAwayMinute != 0) idle.OpenOfflinePresentPopUp();
    if (context.run.isPreSeasonAttReward) previousSeason.OpenAttandanceFinishedPopUp();
}

}  // namespace ew

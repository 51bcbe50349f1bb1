/*
 * Holds the game scene as members built by their own initialisers, so the order of declaration is
 * the order of construction, and an initialiser may use only what stands above it. Screens live in
 * the node tree and are held here as references, while helpers such as the battle and the badges
 * are held by value. Moving a line can therefore break a member that takes another as an argument.
 */
#pragma once

#include "app/context.h"
#include "app/fatal_pop_ups.h"
#include "app/hud.h"
#include "app/offline_mode_pop_up.h"
#include "app/pop_up_manager.h"
#include "app/settings_pop_up.h"
#include "app/system_check.h"
#include "battle/view/battle_hud.h"
#include "battle/view/field_view.h"
#include "gacha/gacha_pop_up.h"
#include "progression/daily/attendance_pop_up.h"
#include "progression/daily/battle_pass_pop_up.h"
#include "progression/daily/buff_ads.h"
#include "progression/daily/buff_pop_up.h"
#include "progression/daily/coupons.h"
#include "progression/daily/event_pop_up.h"
#include "progression/daily/gift_pop_ups.h"
#include "progression/daily/play_time.h"
#include "progression/daily/post_pop_up.h"
#include "progression/daily/quest_pop_up.h"
#include "progression/daily/red_dot_manager.h"
#include "progression/growth/achievements_pop_up.h"
#include "progression/growth/dungeon_get_all_reward.h"
#include "progression/growth/dungeon_pop_up.h"
#include "progression/growth/guide_manager.h"
#include "progression/growth/skill_pop_up.h"
#include "progression/growth/stage_change_pop_up.h"
#include "progression/growth/upgrade_pop_up.h"
#include "social/chat_manager.h"
#include "social/notice_pop_up.h"
#include "social/ranking_pop_ups.h"
#include "social/report_pop_ups.h"
#include "social/user_info_pop_up.h"
#include "weapons/inventory_pop_up.h"
#include "weapons/shop_pop_up.h"

namespace ew {

/// The game scene: makes the battle and every pop-up, connects them, and starts them in order.
class GameScene {
public:
    // Leaves everything wired but idle. The record must be loaded before start is called.
    explicit GameScene(Context& shared);

    /// Runs within one frame, so all that a start pays and marks is one commit.
    void start();

private:
    /// Makes a screen of the scene from the context and whatever else it needs.
    template <class Screen, class... More>
    Screen& add(More&&... more) {
        // The context goes in as the first argument, so a screen's constructor must take it there.
        // No member declared above context or screens_ may be made this way.
        return screens_.emplace<Screen>(context, std::forward<More>(more)...);
    }

    void addButtons();
    void addSideButtons();
    void connectShell();
    void connectBattle();
    void connectWeapons();
    void connectGrowth();
    void connectDaily();
    void connectSocial();
    // Called by start before its closing save, so that what is paid here is part of that save.
    void payForTheStart();

    // Parent of screens_ and of the pop-ups that must stay visible when screens_ is hidden.
    Node& root_;
    Node& screens_;  ///< All that power save hides.
    PopUpManager popUpManager_;

public:
    // Built from the three members above and passed to nearly everything below, so it has to stay
    // between them.
    SceneContext context;
    Battle battle{context};
    FieldView& field = add<FieldView>(battle, screens_);
    Hud hud{context, screens_, root_};
    BattleHud& battleHud = add<BattleHud>(battle);
    SystemCheck systemCheck{context};
    // Sits in the HUD's left column, so hud must come first. It enters the column before the side
    // buttons, which the constructor's body adds.
    GuideManager& guide = hud.leftColumn->emplace<GuideManager>(context);
    DungeonGetAllReward& sweep = add<DungeonGetAllReward>();
    // Quests, mailbox and welcome take it as an argument, so it stands above them. Its pointers to
    // the dots are filled in later, by addButtons and addSideButtons.
    RedDotManager badges{context};
    PlayTime playTime{context};
    Coupons coupons{context};
    BuffAds ads{context};

    // The profile card, which the chat and every ranking list open.
    UserReportPopUp& userReport = add<UserReportPopUp>();
    UserInfoPopUp& userInfo = add<UserInfoPopUp>(userReport);
    ChatManager& chat = add<ChatManager>(userInfo);

    // The main menu's nine, in the order in which `AllClosePopUps` closes them.
    InventoryPopUp& inventory = add<InventoryPopUp>();
    UpgradePopUp& upgrades = add<UpgradePopUp>(battle.arena.damage.allWeaponDamage);
    DungeonPopUp& dungeons = add<DungeonPopUp>(battle.bosses, sweep, userInfo);
    ShopPopUp& shop = add<ShopPopUp>();
    GachaPopUp& gacha = add<GachaPopUp>();
    SkillPopUp& skillBook = add<SkillPopUp>(battle.skills, battle.arena.damage);
    QuestPopUp& quests = add<QuestPopUp>(badges);
    BattlePassPopUp& pass = add<BattlePassPopUp>();
    RankingPopUp& ranking = add<RankingPopUp>(userInfo);

    // The other pop-ups.
    SettingPopUpManager& settings = add<SettingPopUpManager>();
    // These two need each other: the inquiry takes settings as an argument, and settings, being
    // made first, reaches the inquiry through its ReportOpen signal.
    ReportPopUp& inquiry = add<ReportPopUp>(settings);
    StageChangePopUp& stageMap = add<StageChangePopUp>(battle.spawns);
    AchievementsPopUp& achievements = add<AchievementsPopUp>();
    PostPopUp& mailbox = add<PostPopUp>(badges);
    AttendancePopUp& attendance = add<AttendancePopUp>();
    EventPopUp& event = add<EventPopUp>();
    BuffPopUp& buff = add<BuffPopUp>(ads);
    NewUserRewardPopUp& welcome = add<NewUserRewardPopUp>(badges);
    OfflinePresentPopUp& idle = add<OfflinePresentPopUp>();
    AttandanceFinishedPopUp& previousSeason = add<AttandanceFinishedPopUp>();
    NoticePopUp& notices = add<NoticePopUp>();
    RankingOverPopUp& rankingOver = add<RankingOverPopUp>();
    SeasonRankedFinishedPopUp& seasonReward = add<SeasonRankedFinishedPopUp>();
    // Made under root_ and not with add: power save hides screens_, and would vanish along with
    // it. The same holds for the duplicate login notice, which can thus appear during power save.
    OfflineModePopUp& powerSave = root_.emplace<OfflineModePopUp>(context);
    DupPopUp& duplicateLogin = root_.emplace<DupPopUp>(context);
};

}  // namespace ew

/*
 * Builds a menu with four tabs: the ranking fight, two dungeons and the promotion. Live labels and
 * conditions read the player's record themselves, while the best score, the season clock and the
 * confirmation are filled in by the click handlers. A dungeon fight goes from a tapped level to
 * the shared confirmation, then to the ticket, and last to `BossEvents`, which has been told the
 * level beforehand. The ranking and promotion fights skip the confirmation and cost no ticket
 * here.
 */
#include "progression/growth/dungeon_pop_up.h"

#include <fmt/core.h>

#include <ranges>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/server_time.h"
#include "app/shine_effect.h"
#include "app/system_check.h"
#include "battle/boss_events.h"
#include "battle/income.h"
#include "progression/growth/dungeon_get_all_reward.h"
#include "progression/growth/dungeons.h"
#include "progression/growth/portrait.h"
#include "social/ranking_list.h"

namespace ew {
namespace {

// Positions in the tab bar: the order must match the list of tabs in the constructor, or `select`
// opens the wrong page. Unscoped, so that the values pass as plain indexes.
enum Tab : std::size_t { kRankingTab, kGoldTab, kXpTab, kPromotionTab };

constexpr TextStyle kBannerTitle = theme::onBar.sized(30).colored(theme::gold).left();
constexpr TextStyle kBannerNote = theme::onBar.sized(20).colored(theme::lilac).left();

/// The head of a page: a picture, some lines, and the page's button.
Make<Node> banner(Make<Node> picture, Make<Node> lines, Make<Button> action) {
    return row(12, std::move(picture), lines.centred().grow(), action.size(140, 80))
        .background(theme::plate)
        .padding(16, 0)
        .height(164);
}

// Shows one tier in the grid and follows the record. At tier 3, the markers 1 to 3 are at full
// opacity, 3 has the gold card and the caption, and those from 4 on are dimmed. With an unknown
// tier all of them are dimmed.
Make<Node> tierMarker(const PlayerRecord& record, int tier) {
    return column(2, make<ShineEffect>(tier).grow(), label(tierOf(tier).name, theme::body.sized(19)).oneLine())
        .padding(4, 8)
        .height(122)
        .watch([&record, tier](Node& marker) {
            marker.background = tier == record.userPromotion ? theme::goldCard : theme::card;
            marker.opacity = isTier(record.userPromotion) && tier <= record.userPromotion ? 1 : 0.55f;
        })
        .add(caption("현재", 18).at(anchor::topLeft, {8, 6}).shownIf([&record, tier] {
            return tier == record.userPromotion;
        }));
}

}  // namespace

DungeonPopUp::DungeonPopUp(SceneContext& context, BossEvents& bosses, DungeonGetAllReward& sweep,
                           UserInfoPopUp& profileCard)
    : MenuPopUp(context, "던전", "DungeonPopUp::CloseDungeonPopUp", [this] { CloseDungeonPopUp(); }), bosses_(bosses) {
    // The pages are added to this stack while the tabs are listed, as each tab needs a pointer to
    // its page; the body receives the stack afterwards.
    auto pages = stack().grow();
    tabs_ = &body().emplace<TabBar>(std::vector<TabBar::Tab>{
        {"DungeonPopUp::BtnRankingDungeonClick", "랭킹전", [this] { BtnRankingDungeonClick(); },
         &pages->add(rankingPage(profileCard))},
        {"DungeonPopUp::BtnGoldDungeonClick", "골드", [this] { tabs_->select(kGoldTab); },
         &pages->add(dungeonPage(Dungeon::Gold, sweep))},
        {"DungeonPopUp::BtnXpDungeonClick", "경험치", [this] { tabs_->select(kXpTab); },
         &pages->add(dungeonPage(Dungeon::Xp, sweep))},
        {"DungeonPopUp::BtnPromotionClick", "승급전", [this] { BtnPromotionClick(); }, &pages->add(promotionPage())},
    });
    body().add(std::move(pages));
    // Has to run before the menu can be closed, since closing hides the confirmation through
    // `selectPopUp`.
    addConfirmation();
}

void DungeonPopUp::OpenDungeonPopUp() {
    // Each opening starts on the ranking tab, which also refreshes its score, clock and list.
    if (toggleOpen()) BtnRankingDungeonClick();
}

void DungeonPopUp::CloseDungeonPopUp() {
    // The confirmation is a pop-up of its own, so it is hidden along with the menu.
    CanCelDundeon();
    closeMenu();
}

// The score and clock labels start empty; `BtnRankingDungeonClick` fills them whenever the tab is
// chosen.
Make<Node> DungeonPopUp::rankingPage(UserInfoPopUp& profileCard) {
    return column(
        10,
        banner(portrait(tierBoss(kLastTier).look, 150),
               column(4, label("나의 최고 점수", kBannerNote), label("", kBannerTitle).oneLine().into(rankingBestScore),
                      label("", kBannerNote).oneLine().height(28).into(remainTime)),
               button("BossEvents::StartRankBoss", "도전", theme::danger, [this] { bosses_.StartRankBoss(); })),
        make<RankingList>(context_, profileCard).into(ranking_));
}

void DungeonPopUp::BtnRankingDungeonClick() {
    tabs_->select(kRankingTab);
    rankingBestScore->setText(GetText(context_.record.userRankingBestScore, 2));
    // Restarted under the same id, so that repeated clicks on the tab share one clock routine.
    routines_.restart(seasonClock_, showSeasonClock());
    ranking_->show(Board::Season, "던전팝업, 랭크오류");
    // An unknown tier doesn't block the page: the player is told, and the badge alone falls back
    // to the first tier. The record is not changed.
    if (!isTier(context_.record.userPromotion)) {
        context_.alarm.Alarm("오류!", "승급전 티어 정보를 가져올 수 없습니다!");
        ranking_->ownBadge().showTier(kFirstTier);
    }
}

// Writes the time left once for each run and doesn't count down. Until the answer comes, the label
// keeps its earlier text.
Routine DungeonPopUp::showSeasonClock() {
    const std::string left = co_await context_.serverTime.GetFinishSeasonTime();
    remainTime->setText(fmt::format("초기화까지 약 <color=#ff6788>{}</color>", left));
}

Make<Node> DungeonPopUp::dungeonPage(Dungeon dungeon, DungeonGetAllReward& sweep) {
    const DungeonKind& kind = kDungeonKinds[dungeon];
    // A reference, not a copy, so the label shows the current count after tickets are spent or
    // granted.
    const int& tickets = context_.record.dungeons[dungeon].tickets;
    auto held = liveLabel([&tickets] { return fmt::format("보유 티켓 {}개", tickets); }, theme::onBar.sized(22));
    // The upper bound of `iota` is exclusive, hence the + 1 that brings in the last level.
    return column(10,
                  banner(portrait(lookOf(dungeon), 150),
                         column(8, label(kind.name, kBannerTitle),
                                amount(GameObjectManager::pictureOf(kind.ticket), std::move(held), 44)),
                         button("DungeonGetAllReward::OpenDungeonGetAllRewardPopUp", "소탕", theme::spend,
                                [&sweep] { sweep.OpenDungeonGetAllRewardPopUp(); })),
                  scrollList(8).each(std::views::iota(1, kDungeonLevels + 1),
                                     [this, dungeon](int level) { return levelRow(dungeon, level); }));
}

// One level of a dungeon, in one of three states. With a best level of 4, rows 1 to 4 carry the
// check mark and can be entered again, row 5 can be entered without a mark, and the rows from 6 on
// lie under the lock.
Make<Button> DungeonPopUp::levelRow(Dungeon dungeon, int level) {
    const PlayerRecord& record = context_.record;
    // Worked out anew at each call, so the next row opens as soon as the best level rises. The
    // enter caption and the lock use the same test, so exactly one of them is shown.
    const auto locked = [&record, dungeon, level] { return level > highestOpenLevel(record, dungeon); };
    auto prize =
        liveLabel([&record, dungeon, level] { return GetText(dungeonReward(record, dungeon, level).amount, 2); },
                  theme::body.sized(24));
    return tapArea(call(fmt::format("DungeonPopUp::{}DungeonClick", nameOf(dungeon)), level),
                   [this, dungeon, level] { DungeonClick(dungeon, level); })
        .background(theme::card)
        .padding(18, 0)
        .height(88)
        .asRow(12)
        .add(
            label(fmt::format("Lv.{}", level), theme::heading.left()).width(96),
            amount(GameObjectManager::pictureOf(kDungeonKinds[dungeon].prize), std::move(prize), 40).grow(),
            image("icons/checkMark").size(40).shownIf([&record, dungeon, level] {
                return level <= record.dungeons[dungeon].bestLevel;
            }),
            caption("입장").background(theme::confirm).padding({0, 0, 0, 5}).size(120, 60).shownIf(std::not_fn(locked)),
            lockHaze().padding({0, 0, 54, 0}).asRow(0).justify(1).shownIf(locked));
}

// Builds a single confirmation for both dungeons and all their levels. Its texts and pictures are
// blank here, and `DungeonClick` has to fill them before it is shown.
void DungeonPopUp::addConfirmation() {
    selectPopUp = &emplace<PopUp>(context_.time, Frame{.size = {580, kAuto}});
    selectPopUp->body().add(
        row(10, image().size(110).into(selectPopUpImage), label("", theme::heading.sized(40)).into(ticketTxt))
            .centred());
    selectPopUp->body().add(label("", theme::body.sized(24)).margin({0, 0, 0, 8}).into(selectPopUptext));
    selectPopUp->body().add(
        grid(2, 12, button("DungeonPopUp::CanCelDundeon", "취소", theme::neutral, [this] { CanCelDundeon(); }),
             buttonBox("DungeonPopUp::StartDundeon", theme::confirm, [this] {
                 StartDundeon();
             }).add(image().size(40).into(selectPopUpBtnImage), caption("도전"))));
}

void DungeonPopUp::DungeonClick(Dungeon dungeon, int level) {
    // The row's lock is only drawn, so the level is checked again here before anything is stored.
    if (level > highestOpenLevel(context_.record, dungeon)) return;
    chosen_ = dungeon;
    // The level is handed over now, as `StartDundeon` passes on only the dungeon.
    bosses_.userSelectDungeonLevel[dungeon] = level;

    const DungeonKind& kind = kDungeonKinds[dungeon];
    ticketTxt->setText(std::to_string(context_.record.dungeons[dungeon].tickets));
    selectPopUpImage->setPicture(GameObjectManager::pictureOf(kind.ticket));
    selectPopUpBtnImage->setPicture(GameObjectManager::pictureOf(kind.ticket));
    selectPopUp->title().setText(fmt::format("{} 도전", kind.name));
    selectPopUptext->setText(fmt::format("{} 레벨 {}에 도전하시겠습니까?\r\n(티켓은 매일 {}개씩 지급됩니다)", kind.name,
                                         level, kTicketsPerDay));
    selectPopUp->show();
}

// Works in a fixed order: wait for the daily reset, take the ticket, close the menu, start the
// fight. Without a ticket the menu and the confirmation stay open behind the alarm.
void DungeonPopUp::StartDundeon() {
    if (waitsForDailyReset(context_)) return;
    // A start that is refused gives the ticket back.
    if (!spendDungeonTicket(context_.record, chosen_)) {
        return context_.alarm.Alarm("알림!", "던전에 입장하기위한 티켓이 부족합니다!");
    }
    CloseDungeonPopUp();
    bosses_.startDungeon(chosen_);
}

Make<Node> DungeonPopUp::promotionPage() {
    const PlayerRecord& record = context_.record;
    // Gives "-" for an unknown tier, because `tierOf` is asked only for a number that is a tier.
    const auto tierName = [&record] {
        return isTier(record.userPromotion) ? std::string(tierOf(record.userPromotion).name) : "-";
    };
    return column(10,
                  banner(stack(make<ShineEffect>().size(132).into(NowPromotion).shownIf([&record] {
                             return isTier(record.userPromotion);
                         })).size(132),
                         column(4, label("현재 등급", kBannerNote), liveLabel(tierName, kBannerTitle).oneLine(),
                                label("수호자를 물리치면 승급합니다", kBannerNote).oneLine()),
                         button("DungeonPopUp::StartPromotionDungeon", "도전", theme::danger,
                                [this] { StartPromotionDungeon(); })),
                  scrollList(0).add(grid(4, 4).centred().each(
                      std::views::iota(1, kLastTier + 1), [&record](int tier) { return tierMarker(record, tier); })));
}

void DungeonPopUp::BtnPromotionClick() {
    tabs_->select(kPromotionTab);
    // The emblem is set only for a known tier; for any other the page hides it, so an old picture
    // can't be seen.
    if (!isTier(context_.record.userPromotion)) return unknownTier();
    NowPromotion->showTier(context_.record.userPromotion);
}

void DungeonPopUp::unknownTier() {
    context_.alarm.Alarm("알림!", "유저 등급 정보를 가져올 수 없습니다!");
}

void DungeonPopUp::StartPromotionDungeon() {
    // The next tier's boss of a tier that is none of the 18 is not known either.
    if (!isTier(context_.record.userPromotion)) return unknownTier();
    // The last tier has no boss above it. Both refusals come before the menu closes, so the player
    // stays on the page.
    if (context_.record.userPromotion >= kLastTier) return context_.alarm.Alarm("알림!", "최고등급에 도달하였습니다.");
    CloseDungeonPopUp();
    bosses_.StartPromotionBoss();
}

}  // namespace ew

/*
 * Three windows around the rankings: the two boards behind tabs, the result of a ranking-boss run,
 * and the season reward. The boards window leaves all loading to one RankingList, which it tells
 * what to show. The result window both updates the best score and displays the outcome. The reward
 * window opens itself only after claimSeasonReward has paid.
 */
#include "social/ranking_pop_ups.h"

#include <fmt/core.h>

#include "app/game_object_manager.h"
#include "app/reward_pop_up.h"
#include "platform/services/services.h"
#include "record/run_state.h"
#include "social/ranking_rules.h"

namespace ew {

RankingPopUp::RankingPopUp(SceneContext& context, UserInfoPopUp& card)
    : MenuPopUp(context, "랭킹", "RankingPopUp::CloseRankingPopUp", [this] { CloseRankingPopUp(); }) {
    tabs_ = &body().emplace<TabBar>(std::vector<TabBar::Tab>{
        {"RankingPopUp::BtnSeasonRanking", "시즌 랭킹", [this] { openTab(Board::Season); }},
        {"RankingPopUp::BtnXPTotalRanking", "통합 랭킹", [this] { openTab(Board::Experience); }}});
    list_ = &body().emplace<RankingList>(context, card);
}

// The same call opens and closes the window, so the board is loaded only when the toggle has
// opened it, and then afresh from the season tab.
void RankingPopUp::OpenRankingPopUp() {
    if (toggleOpen()) openTab(Board::Season);
}

void RankingPopUp::openTab(Board board) {
    // Selecting by the value of Board relies on the tabs being listed in the order of that enum:
    // Season first, Experience second.
    tabs_->select(indexOf(board));
    list_->show(board, board == Board::Season ? "랭킹팝업 시즌랭킹 가져오기, 랭크오류"
                                              : "랭킹팝업 통합랭킹가져오기 오류, 랭크오류");
}

RankingOverPopUp::RankingOverPopUp(Context& context)
    : PopUp(context.time, {"랭킹전 결과",
                           "RankingOverPopUp::CloseRankingOverPopUp",
                           [this] { CloseRankingOverPopUp(); },
                           {560, kAuto}}),
      record_(context.record) {
    body().add(image("ui/trophy").size(190));
    body().add(caption("신기록!", 30).background(theme::danger).padding({0, 0, 0, 5}).size(200, 56).into(_newRecordGO));
    body().add(column(4, label("입힌 데미지", theme::onBar.sized(20).colored(theme::lilac)),
                      label("", theme::onField.sized(46).colored(theme::gold)).oneLine().into(_RecordTxt))
                   .background(theme::bar)
                   .padding(18));
}

void RankingOverPopUp::OpenRankingOverPopUp(const BigInt& nowUserRankingDamage) {
    show();
    // One call raises the record and decides the badge. With a best of 500, a run of 500 leaves
    // both alone; 501 becomes the best and shows the badge.
    _newRecordGO->setVisible(raiseBestScore(record_, nowUserRankingDamage));
    _RecordTxt->setText(GetText(nowUserRankingDamage, 2));
}

SeasonRankedFinishedPopUp::SeasonRankedFinishedPopUp(SceneContext& context)
    : PopUp(context.time, {"시즌 보상", "SeasonRankedFinishedPopUp::CloseSeasonRankedFinishedPopUp",
                           [this] { CloseSeasonRankedFinishedPopUp(); }}),
      context_(context) {
    body().add(image("ui/trophy").size(190));
    body().add(label("", theme::body).plain().into(DescriptionText));
    body().add(amount(GameObjectManager::rubyImg, caption("", 38).into(RewardText), 72)
                   .centred()
                   .background(theme::goldCard)
                   .padding(16));
}

Routine SeasonRankedFinishedPopUp::payOnce() {
    std::optional<SeasonRewardPaid> paid =
        co_await claimSeasonReward(context_.services.database, context_.run, context_.balances, context_.saver);
    // Covers a failed read, no final rank, an unreadable one and a reward already paid; the window
    // then stays closed.
    if (!paid) co_return;
    DescriptionText->setText(
        fmt::format("시즌1 랭킹전 {0}위 달성!\n{1}님은 시즌1 랭킹전에서 {0}위를 달성했습니다!\n순위에 따라 아래 보상이 "
                    "지급되었습니다.",
                    paid->finalRank, context_.run.usernickname));
    RewardText->setText(fmt::format("X{}", paid->ruby));
    show();
    // Moves the granted rewards out of the result, so nothing after this line may read them.
    context_.rewards.showPaid(std::move(paid->paid), true);
}

}  // namespace ew

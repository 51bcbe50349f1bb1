/*
 * Three gift panels that leave the paying to the claims in gifts.cpp. The constructors lay out the
 * rows once, with tiles taken from the same lists the claims pay from, and the opening methods
 * fill in what depends on the player. The welcome gift is paid by its button, while the other two
 * are paid by the opening itself, so their panels only report it. A claim that returns nothing
 * shows no reward.
 */
#include "progression/daily/gift_pop_ups.h"

#include <fmt/core.h>

#include "app/game_object_manager.h"
#include "app/reward_pop_up.h"
#include "progression/daily/attendance.h"
#include "progression/daily/gifts.h"
#include "progression/daily/red_dot_manager.h"
#include "record/run_state.h"

namespace ew {
namespace {

constexpr Vec2 kSize{580, kAuto};

Make<Node> glowing(std::string_view picture) {
    return stack(image("effects/rays").size(230).tint(theme::gold), image(picture).size(140)).height(200);
}

// Each code has to parse, since value() throws on an empty optional. The callers pass only the
// fixed lists of gifts.cpp.
Make<Node> tiles(const std::vector<RewardCode>& codes) {
    return row(24)
        .each(codes, [](const RewardCode& code) { return rewardTile(parseReward(code).value(), 120); })
        .centred()
        .background(theme::well)
        .padding(16);
}

// The amount is not known while the panel is built, so its label starts empty and is handed back
// through `text` for GiveReward to fill.
Make<Node> gain(std::string_view picture, std::string_view name, Label*& text) {
    return card(image(picture).size(56), label(name, theme::body),
                label("", theme::heading.colored(theme::leaf).right()).oneLine().grow().into(text));
}

}  // namespace

NewUserRewardPopUp::NewUserRewardPopUp(SceneContext& context, RedDotManager& badges)
    : PopUp(context.time,
            {"환영 선물", "NewUserRewardPopUp::CloseNewUserRewardPopUp", [this] { CloseNewUserRewardPopUp(); }, kSize}),
      context_(context),
      badges_(badges) {
    body().add(glowing("ui/giftBox"));
    body().add(label("엠버완드에 오신 것을 환영합니다!", theme::heading));
    body().add(label("모험을 시작하는 마법사님께 드리는 선물입니다.", theme::note));
    body().add(tiles(welcomeGift()));
    body().add(buttonBox("NewUserRewardPopUp::GetRewardBtn", theme::confirm, [this] { GetRewardBtn(); })
                   .add(caption("선물 받기", 28).into(getRewardText_))
                   .height(76)
                   .into(getRewardBtn));
}

void NewUserRewardPopUp::OpenNewUserRewardPopUp() {
    show();
    CheckReward();
}

// Only ever turns the button off, going by the mark in the record. It runs at opening, for a gift
// claimed earlier, and again right after a claim.
void NewUserRewardPopUp::CheckReward() {
    if (!context_.record.newUserReward) return;
    getRewardBtn->enabled = false;
    getRewardText_->setText("받기 완료!");
}

void NewUserRewardPopUp::GetRewardBtn() {
    // The claim sets its mark before it pays, so a second press gets nothing here and shows no
    // tiles.
    std::optional<Granted> paid = claimWelcomeGift(context_.balances, context_.saver);
    if (!paid) return;
    context_.rewards.showPaid(std::move(*paid));
    CheckReward();
    badges_.CheckNewUserEvent();
}

OfflinePresentPopUp::OfflinePresentPopUp(Context& context)
    : PopUp(context.time, {"방치 보상", "OfflinePresentPopUp::CloseOfflinePresentPopUp",
                           [this] { CloseOfflinePresentPopUp(); }, kSize}),
      context_(context) {
    body().add(glowing("ui/idleReward"));
    body().add(label("", theme::heading.sized(26)).into(away_));
    body().add(gain(GameObjectManager::coinImg, "골드", gold_));
    body().add(gain(GameObjectManager::xpImg, "경험치", experience_));
    body().add(label(fmt::format("보상은 이미 지급되었습니다. 최대 {}일까지 쌓입니다.", kMostDaysAway), theme::note));
}

void OfflinePresentPopUp::OpenOfflinePresentPopUp() {
    show();
    GiveReward();
}

// Keeps no mark of its own: each call pays userAwayMinute again, so one absence allows one
// opening.
void OfflinePresentPopUp::GiveReward() {
    const int minutes = context_.run.userAwayMinute;
    // Paid first, so that the labels below show the very amounts that were credited.
    const IdleReward reward = payIdleReward(context_.balances, minutes);
    // 135 minutes read as 2 hours and 15 minutes; 45 minutes leave the hour part out.
    const std::string hours = minutes >= 60 ? fmt::format("{}시간 ", minutes / 60) : "";
    away_->setText(fmt::format("{}{}분 동안 모은 보상입니다!", hours, minutes % 60));
    gold_->setText(GetText(reward.gold, 2));
    experience_->setText(GetText(reward.experience, 2));
}

AttandanceFinishedPopUp::AttandanceFinishedPopUp(SceneContext& context)
    : PopUp(context.time, {"개근 보상", "AttandanceFinishedPopUp::CloseAttandanceFinishedPopUp",
                           [this] { CloseAttandanceFinishedPopUp(); }, kSize}),
      context_(context) {
    body().add(glowing("menu/attendance"));
    body().add(label(fmt::format("지난 시즌 {}일 출석을 모두 채웠습니다!", kAttendanceDays), theme::heading.sized(26)));
    body().add(tiles(previousSeasonBonus()));
    body().add(label("보상은 이미 지급되었습니다.", theme::note));
}

void AttandanceFinishedPopUp::OpenAttandanceFinishedPopUp() {
    // Claimed before show(), so a bonus that is not owed leaves the panel closed. The claim clears
    // its flag, and a second call ends here.
    std::optional<Granted> paid = claimPreviousSeasonBonus(context_.balances, context_.saver, context_.run);
    if (!paid) return;
    show();
    // The panel shows what was paid; the reward pop-up only skill copies exchanged for ruby.
    context_.rewards.showPaid(std::move(*paid), true);
}

}  // namespace ew

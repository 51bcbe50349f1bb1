/*
 * Draws the battle pass as a header with points and progress above a scrolling list of tiers, each
 * with a free and a premium reward. Labels, bar and covers read the player's record through
 * callbacks, so a claim shows without rebuilding the list. Opening scrolls to the tier of interest
 * and asks for the season's remaining time. A press on a reward goes to `claim`, which leaves the
 * decision to `claimPass` and passes on the codes that it returns.
 */
#include "progression/daily/battle_pass_pop_up.h"

#include <fmt/core.h>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/reward_pop_up.h"
#include "app/server_time.h"

namespace ew {
namespace {

constexpr float kTierWidth = 120;
constexpr float kRowHeight = 104;
constexpr float kRowGap = 8;

/// The first tier with something to claim, or else the next to unlock.
int tierOfInterest(const PlayerRecord& record) {
    // The last tier is left out of the loop because it is the answer when all before it are
    // claimed. With 20 points and tiers 1 to 3 claimed on both tracks this gives 4. A tier claimed
    // on one track alone still counts as open business.
    for (int tier = 1; tier < kPassTiers; ++tier) {
        for (const PassTrack track : allOf<PassTrack>) {
            if (passReward(record, track, tier) != PassReward::Claimed) return tier;
        }
    }
    return kPassTiers;
}

Make<Label> trackTitle(std::string_view text, const BoxStyle& tone) {
    return caption(text, 22).background({tone.top, tone.bottom, 14, theme::ink, 3}).grow();
}

}  // namespace

BattlePassPopUp::BattlePassPopUp(SceneContext& context)
    : MenuPopUp(context, "배틀 패스", "BattlePassPopUp::CloseBattlePassPopUp", [this] { CloseBattlePassPopUp(); }) {
    body().add(header());
    body().add(row(12, label("단계", theme::note).width(kTierWidth), trackTitle("무료", theme::neutral),
                   trackTitle("프리미엄", theme::spend))
                   .padding(14, 0)
                   .height(42));
    body().add(scrollList(kRowGap).into(tiers_));
    for (int tier = 1; tier <= kPassTiers; ++tier) tiers_->add(tierRow(tier));
}

Make<Node> BattlePassPopUp::header() {
    const PlayerRecord& record = context_.record;
    auto battlePassPointTxt = liveLabel([&record] { return fmt::format("  {}", record.userBattlePassPoint); },
                                        theme::onBar.sized(30).colored(theme::gold).left());
    auto nextTier = make<ProgressBar>(theme::gold).watch([&record](ProgressBar& bar) {
        const bool atTop = unlockedTiers(record) == kPassTiers;
        // Points inside the current tier: 23 points give 3/5 and a bar at 0.6. At 250 points the
        // remainder would drop to 0, so the top tier is told apart and shown as full.
        const int points = record.userBattlePassPoint % kPointsPerTier;
        bar.setValue(atTop ? 1 : 1.0 * points / kPointsPerTier);
        bar.setText(atTop ? "MAX" : fmt::format("다음 단계까지 {}/{}", points, kPointsPerTier));
    });
    const TextStyle aside = theme::onBar.sized(19).colored(theme::lilac);
    return card(image("menu/pass").size(84),
                column(6,
                       row(0, label("포인트", theme::onBar), battlePassPointTxt.oneLine().grow(),
                           label("", aside.right()).oneLine().width(250).into(_SeasonRemainTime)),
                       std::move(nextTier), label("퀘스트를 완료하면 포인트를 얻습니다", aside.left()))
                    .grow())
        .background(theme::plate);
}

Make<Node> BattlePassPopUp::tierRow(int tier) {
    const auto locked = [this, tier] { return tier > unlockedTiers(context_.record); };
    auto number =
        column(2, label(fmt::format("{}단계", tier), theme::heading),
               amount("icons/passPoint", label(std::to_string(tier * kPointsPerTier), theme::note), 24).centred());
    auto rewards = row(12, rewardButton(PassTrack::Free, tier), rewardButton(PassTrack::Premium, tier),
                       lockHaze(44).solid().shownIf(locked));
    return card(number.centred().width(kTierWidth), rewards.grow()).padding(14, 8).height(kRowHeight);
}

Make<Button> BattlePassPopUp::rewardButton(PassTrack track, int tier) {
    const PlayerRecord& record = context_.record;
    auto frame = image().watch([&record, tier](Image& shown) {
        const bool active = tier <= unlockedTiers(record);
        shown.setPicture(std::string(active ? GameObjectManager::battlePassActive : GameObjectManager::rewardFrame));
    });
    const auto claimed = [&record, track, tier] { return passReward(record, track, tier) == PassReward::Claimed; };
    return tapArea(fmt::format("BattlePassPopUp::GetReward{}BattlePass({})", nameOf(track), tier),
                   [this, track, tier] { claim(track, tier); })
        .background(track == PassTrack::Free ? theme::well : theme::goldCard)
        .asRow(10)
        .centred()
        .grow()
        .add(stack(std::move(frame), image(GameObjectManager::rubyImg).size(48), doneCover().shownIf(claimed)).size(72),
             label(std::to_string(kPassRuby[track]), theme::heading));
}

void BattlePassPopUp::OpenBattlePassPopUp() {
    if (!toggleOpen()) return;
    // Keeps one row of context above the tier of interest: tier 10 scrolls past 8 rows of 112, to
    // 896, which puts tier 9 at the upper edge. The `max` holds tier 1 at 0.
    tiers_->scrollTo(static_cast<float>(std::max(0, tierOfInterest(context_.record) - 2)) * (kRowHeight + kRowGap));
    routines_.start(Check());
}

Routine BattlePassPopUp::Check() {
    const std::string left = co_await context_.serverTime.GetFinishSeasonTime();
    // The text for an unknown time stands alone, since the suffix only makes sense after a
    // duration.
    _SeasonRemainTime->setText(left == kUnknownTime ? left : left + "후 종료");
}

void BattlePassPopUp::claim(PassTrack track, int tier) {
    // Only a claimed tier gets an alert. A locked one yields an empty list below and ends without
    // a word.
    if (passReward(context_.record, track, tier) == PassReward::Claimed) {
        return context_.alarm.Alarm("알림!", "이미 획득한 보상입니다.");
    }
    // Marks the tier in the record before the reward is given, so that a second press finds it
    // claimed.
    const std::vector<RewardCode> rewards = claimPass(context_.record, track, tier);
    if (rewards.empty()) return;
    context_.alarm.Alarm("알림", "보상을 획득했습니다.");
    context_.rewards.GiveReward(rewards);
    routines_.start(Check());
}

}  // namespace ew

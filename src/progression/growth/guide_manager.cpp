/*
 * Shows the current guide mission on a touchable card and reads the record again every three
 * seconds while the card is visible. The alarm dot is shared state: UpdateGuide sets it from the
 * mission, the card's background follows it, and GetReward pays out only while it shows.
 */
#include "progression/growth/guide_manager.h"

#include <fmt/core.h>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/reward_pop_up.h"

namespace ew {
namespace {

constexpr float kRefreshSeconds = 3;
constexpr BoxStyle kClaimable{theme::plate.top, theme::plate.bottom, theme::glass.radius, theme::gold, 3};

}  // namespace

GuideManager::GuideManager(SceneContext& context) : context_(context), routines_(context.time) {
    const TextStyle text = theme::onBar.sized(20).left();
    add(tapArea("GuideManager::GetReward", [this] { GetReward(); })
            .size(368, 72)
            .padding(14, 6)
            .asColumn(2)
            .centred()
            .watch([this](Node& card) { card.background = alarm->visible() ? kClaimable : theme::glass; })
            .add(label("", text).oneLine().into(guideTitle),
                 row(8, label("", text.colored(theme::lilac)).oneLine().grow().into(guideContent),
                     amount(GameObjectManager::rubyImg, label(std::to_string(kGuideRuby), text), 26)),
                 make<RedDot>().into(alarm)));
    // Only a figure far beyond its target is too long for the card.
    guideContent->truncates = true;
}

Routine GuideManager::UIRoutin() {
    while (visible()) {
        SetUI();
        co_await seconds(kRefreshSeconds);
    }
}

void GuideManager::SetUI() {
    // Level 100 still has a mission; at 101 the chain is over, so the card announces it and hides,
    // which lets the loop in UIRoutin end at its next check.
    if (context_.record.userGuideMissionLevel > kGuideSteps) {
        context_.alarm.Alarm("알림", "가이드 미션이 모두 완료되었습니다.");
        setVisible(false);
    } else if (const std::optional<GuideMissionStep> mission = guideMission(context_.record)) {
        UpdateGuide(*mission);
    }
}

void GuideManager::UpdateGuide(const GuideMissionStep& mission) {
    alarm->light(mission.met());
    guideTitle->setText(mission.title);
    const std::string current = mission.current.get_str();
    const std::string target = mission.target.get_str();
    guideContent->setText(mission.met() ? fmt::format("<color=yellow>{}</color>/{}", current, target)
                                        : fmt::format("{}/{}", current, target));
}

void GuideManager::GetReward() {
    if (!alarm->visible()) return;
    // The dot may be up to one refresh old, so the claim itself decides; an empty result leaves
    // the card as it is.
    if (const std::optional<RewardCode> reward = claimGuideMission(context_.record)) {
        // The record has already moved on, so the reward must be given here. SetUI then shows the
        // next mission without waiting for the refresh.
        context_.rewards.GiveReward({*reward});
        SetUI();
    }
}

}  // namespace ew

/*
 * Builds the clover event around the roulette: the clovers held and today's turns above it, the
 * start button in its hub. The labels and the button follow the player's record by themselves.
 * Opening sets up the wheel's free-turn timer, and closing ends a running spin at once instead of
 * dropping it.
 */
#include "progression/daily/event_pop_up.h"

#include <fmt/core.h>

#include "app/game_object_manager.h"

namespace ew {

EventPopUp::EventPopUp(SceneContext& context)
    : PopUp(context.time, {"클로버 룰렛", "EventPopUp::CloseEventPopUp", [this] { CloseEventPopUp(); }}) {
    const PlayerRecord& record = context.record;
    auto _nowCloverTxt = liveLabel([&record] { return record.eventClover.get_str(); }, theme::heading.left());
    auto _nowCloverLimitTxt = liveLabel(
        [&record] { return fmt::format("일 {0}회 제한({1}/{0})", kTurnsPerDay, record.eventTodayCloverCount); },
        theme::body.right());
    body().add(
        card(amount(GameObjectManager::cloverImg, _nowCloverTxt.grow(), 44).grow(), _nowCloverLimitTxt.oneLine()));
    body().add(make<FortuneWheelManager>(context).into(wheel_));
    body().add(label("몬스터를 처치하면 가끔 클로버가 떨어집니다", theme::note));

    Button& _eventStartBtn = wheel_->hub().add(
        button("FortuneWheelManager::TurnWheelButtonClick", "시작", theme::danger, [this] { wheel_->TurnWheel(); })
            .size(104)
            .enabledIf([&record] { return turnLeftToday(record); }));
    // Half of the button's 104, which makes it a circle both when enabled and when disabled.
    _eventStartBtn.background->radius = _eventStartBtn.disabledBackground->radius = 52;
}

void EventPopUp::OpenEventPopUp() {
    show();
    wheel_->startTimer();
}

void EventPopUp::CloseEventPopUp() {
    hide();
    wheel_->finishSpin();
}

}  // namespace ew

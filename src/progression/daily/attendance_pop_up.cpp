/*
 * Shows the season's board and lets the player claim today's cell. Opening it starts a routine
 * that reads the attendance node and the server time into `board_` and `readAt_`, and the cells
 * watch these and redraw by themselves. A press starts a second routine that asks for the time
 * again, claims, shows the reward and closes the pop-up. Both run under `work_`, so a press does
 * nothing while the board is still being read.
 */
#include "progression/daily/attendance_pop_up.h"

#include <ranges>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/pop_up_manager.h"
#include "app/reward_pop_up.h"
#include "app/server_time.h"
#include "platform/engine/log.h"
#include "platform/services/database.h"

namespace ew {

AttendancePopUp::AttendancePopUp(SceneContext& context)
    : PopUp(context.time, {"출석 보상",
                           "AttendancePopUp::CloseAttendancePopUp",
                           [this] { CloseAttendancePopUp(); },
                           {660, kAuto},
                           layer::popUp}),
      context_(context) {
    body().add(label("오늘의 칸을 눌러 보상을 받으세요!", theme::heading.sized(26)));
    body().add(grid(5, 8).each(std::views::iota(1, kAttendanceDays + 1), [this](int day) { return dayButton(day); }));
    body().add(label("", theme::body).oneLine().height(30).into(remainTime));
}

Make<Button> AttendancePopUp::dayButton(int day) {
    constexpr Color kFaded{255, 255, 255, 20};
    // Goes by the time of the read. With 4 days marked and none of them today it picks cell 5, and
    // it stays on 5 once that is claimed on the same date.
    const auto isToday = [this, day] { return board_ && board_->markedDay(readAt_) == day; };
    auto picture = image(GameObjectManager::rubyImg).grow().watch([this, day, kFaded](Image& ruby) {
        ruby.tint = claimed(day) ? kFaded : kWhite;
    });
    return tapArea(call("AttendancePopUp::btnClick", day), [this, day] { btnClick(day); })
        .height(116)
        .padding(4, 8)
        .asColumn(2)
        .add(label(fmt::format("{}일차", day), theme::note), std::move(picture),
             label(std::to_string(kAttendanceRuby), theme::body.sized(20)),
             image("icons/checkMark").size(54).at(anchor::centre).shownIf([this, day] { return claimed(day); }),
             make().background(theme::selection).overlay().shownIf(isToday))
        .watch([this, day, isToday](Button& cell) {
            // An unclaimed cell can be pressed even when it is not today's. `claimAttendance` then
            // refuses the day, and the reason goes to the log alone.
            cell.enabled = board_ && !claimed(day);
            cell.background = isToday() ? theme::goldCard : theme::card;
            cell.disabledBackground = theme::well;
        });
}

void AttendancePopUp::OpenAttendancePopUp() {
    show();
    routines_.restart(work_, getValue());
    context_.popUps.highChat();
}

void AttendancePopUp::CloseAttendancePopUp() {
    context_.popUps.lowChat();
    hide();
}

Routine AttendancePopUp::getValue() {
    // Emptying the board first disables the cells, so nothing can be claimed from an earlier read
    // while this one runs or after it fails.
    board_.reset();
    remainTime->setText("");
    Loading->setVisible(true);
    const std::string left = co_await context_.serverTime.GetFinishSeasonTime();
    const Result<Snapshot> node = co_await context_.services.database.read(context_.run.node() / "Att/Season2EarnAtt");
    readAt_ = co_await context_.serverTime.GetServerDateTime();
    Loading->setVisible(false);

    // A failed read, a missing time and a damaged node all leave the board empty, and so end in
    // the same alert.
    if (node && !readAt_.isMin()) board_ = AttendanceRecord::from(*node);
    if (!board_) co_return fail();
    remainTime->setText(fmt::format("초기화까지 약 <color=#ff6788>{}</color>", left));
    log::debug("{}", board_->isAtt(readAt_) ? "오늘 보상 이미 출석함" : "오늘 보상 출석안함");
}

void AttendancePopUp::btnClick(int day) {
    if (work_.running()) return;
    if (!board_) return fail();
    work_ = routines_.start(claim(day));
}

Routine AttendancePopUp::claim(int day) {
    // The board may have stood open over midnight, so the claim goes by the time of the press.
    const DateTime now = co_await context_.serverTime.GetServerDateTime();
    AttendanceClaim made = claimAttendance(board_, day, now, context_.balances, context_.saver);
    if (made.outcome == AttendanceOutcome::Unknown) co_return fail();
    if (made.outcome == AttendanceOutcome::Refused) co_return log::debug("{}", made.refusal);
    context_.rewards.showPaid(std::move(made.paid));
    CloseAttendancePopUp();
}

void AttendancePopUp::fail() {
    context_.alarm.Alarm("오류!", "출석 정보를 받아오지 못했습니다.");
}

}  // namespace ew

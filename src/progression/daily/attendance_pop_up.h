#pragma once

#include "app/kit/pop_up.h"
#include "progression/daily/attendance.h"

namespace ew {

/// The season's board. Without the server's time or the stored record it alerts, offers no day and grants nothing.
class AttendancePopUp : public PopUp {
public:
    explicit AttendancePopUp(SceneContext& context);

    void OpenAttendancePopUp();
    void CloseAttendancePopUp();
    void btnClick(int day);

private:
    Make<Button> dayButton(int day);
    Routine getValue();
    Routine claim(int day);
    void fail();
    bool claimed(int day) const { return board_ && day <= board_->allAttDay; }

    SceneContext& context_;
    Label* remainTime = nullptr;
    /// Empty until it is read.
    std::optional<AttendanceRecord> board_;
    /// The server time of that read.
    DateTime readAt_;
    /// The read or a claim: never two at once.
    RoutineId work_;
};

}  // namespace ew

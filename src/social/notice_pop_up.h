#pragma once

#include "app/kit/pop_up.h"

namespace ew {

/// The operators' announcements, loaded afresh at each opening.
class NoticePopUp : public PopUp {
public:
    explicit NoticePopUp(SceneContext& context);

    void OpenNoticePopUp();
    void CloseNoticePopUp() { hide(); }

private:
    Routine getValue();
    void goDiscord();

    SceneContext& context_;
    ScrollList* noticeParent = nullptr;
    RoutineId loading_;
};

}  // namespace ew

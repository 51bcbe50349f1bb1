#pragma once

#include "app/context.h"
#include "app/kit/widgets.h"
#include "platform/engine/routine.h"

namespace ew {

/// Keeps the badges of the welcome gift, the quests and the mailbox lit while something waits there.
class RedDotManager {
public:
    explicit RedDotManager(Context& context) : context_(context), routines_(context.time) {}

    // Set with the buttons that carry them, before any check.
    RedDot* _newUserEvent = nullptr;
    RedDot* _quest = nullptr;
    RedDot* _post = nullptr;

    /// Checks all three now, and the quests and the mailbox every ten seconds of game time.
    void start();

    void CheckNewUserEvent();
    void CheckQuest();
    /// Lit while the mailbox holds a present that can be claimed. Without the stored value or the time, the badge stays
    /// as it is.
    void CheckPost();

private:
    Routine CheckRoutine();
    Routine readPost();

    Context& context_;
    RoutineId reading_;
    Routines routines_;
};

}  // namespace ew

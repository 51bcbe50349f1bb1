#pragma once

#include "app/context.h"
#include "platform/engine/node.h"
#include "platform/engine/routine.h"

namespace ew {

/// Counts each second of game time for the play-time quests, and keeps the income buff's icon shown.
class PlayTime {
public:
    explicit PlayTime(Context& context) : record_(context.record), routines_(context.time) {}

    /// Set before `start`.
    Node* _buffGO = nullptr;

    void start() { routines_.start(OnlineTime()); }

private:
    Routine OnlineTime();

    PlayerRecord& record_;
    Routines routines_;
};

}  // namespace ew

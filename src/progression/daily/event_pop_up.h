#pragma once

#include "app/kit/pop_up.h"
#include "progression/daily/fortune_wheel_manager.h"

namespace ew {

/// The clover event: the clovers held, today's turns, and the roulette.
class EventPopUp : public PopUp {
public:
    explicit EventPopUp(SceneContext& context);

    void OpenEventPopUp();
    /// Pays a spin that is still running.
    void CloseEventPopUp();

    FortuneWheelManager& wheel() { return *wheel_; }

private:
    FortuneWheelManager* wheel_ = nullptr;
};

}  // namespace ew

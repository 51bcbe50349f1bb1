#pragma once

#include <memory>

#include "app/context.h"
#include "platform/engine/routine.h"

namespace ew {

class RewardedAd;

/// The rewarded advertisement behind the buff panel's watch button.
class BuffAds {
public:
    explicit BuffAds(Context& context) : context_(context), routines_(context.time) {}

    /// Starts the service and loads one advertisement. A failed load is not tried again.
    void start() { routines_.start(initialize()); }
    /// Shows the loaded advertisement if there is one, and loads the next.
    void ShowBuffAd();

private:
    Routine initialize();
    Routine LoadAd();
    Routine payBuff();
    void report(std::string_view heading);

    Context& context_;
    std::shared_ptr<RewardedAd> rewardedAd;
    /// Held until the next is shown, so that loading another does not take it off the screen.
    std::shared_ptr<RewardedAd> shown_;
    RoutineId loading_;
    Routines routines_;
};

}  // namespace ew

#pragma once

#include "platform/services/ads.h"
#include "platform/services/push.h"
#include "platform/services/update.h"

// A phone's store services, for a machine that has none. They succeed quietly.

namespace ew {

class NoUpdates final : public AppUpdate {
public:
    Reply<UpdateAvailability> availability() override {
        return Reply<UpdateAvailability>::immediate(UpdateAvailability::NotAvailable);
    }
    Reply<> startImmediateUpdate() override { return Reply<>::immediate(Done{}); }
};

class NoPushMessages final : public PushMessaging {
public:
    void listen(PushHandlers /*handlers*/) override {}
};

/// Its advertisements are over as soon as they are shown, and earn their reward.
class BlankAds final : public Ads {
public:
    Reply<> initialize() override { return Reply<>::immediate(Done{}); }
    Reply<std::shared_ptr<RewardedAd>> loadRewarded(const std::string& unit, const std::string& keyword) override;
};

}  // namespace ew

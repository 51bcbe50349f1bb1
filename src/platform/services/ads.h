#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/reply.h"

namespace ew {

/// Called on the main thread. Any of them may be left empty.
struct AdEvents {
    std::function<void(std::int64_t value, const std::string& currency)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToOpen;
};

/// A loaded advertisement, which can be shown once. Dropping it releases it.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    virtual void listen(AdEvents events) = 0;
    virtual bool canShow() const = 0;
    /// `rewardEarned` is called on the main thread when the viewer has watched enough.
    virtual void show(std::function<void()> rewardEarned) = 0;
};

class Ads {
public:
    virtual ~Ads() = default;

    virtual Reply<> initialize() = 0;
    virtual Reply<std::shared_ptr<RewardedAd>> loadRewarded(const std::string& unit, const std::string& keyword) = 0;
};

}  // namespace ew

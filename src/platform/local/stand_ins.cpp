/*
 * Loading answers at once with a fresh advertisement, and showing it runs the viewer's whole
 * course of callbacks inside the `show` call itself.
 */
#include "platform/local/stand_ins.h"

#include <utility>

namespace ew {
namespace {

class BlankAd final : public RewardedAd {
public:
    void listen(AdEvents events) override { events_ = std::move(events); }
    bool canShow() const override { return !shown_; }

    void show(std::function<void()> rewardEarned) override {
        // The flag is set before the handlers run, so a handler that calls `show` again returns
        // here and cannot earn a second reward.
        if (std::exchange(shown_, true)) return;
        // Copies, since a handler may release this advertisement.
        for (const auto& event : {events_.opened, events_.impressionRecorded, rewardEarned, events_.closed}) {
            if (event) event();
        }
    }

private:
    AdEvents events_;
    bool shown_ = false;
};

}  // namespace

Reply<std::shared_ptr<RewardedAd>> BlankAds::loadRewarded(const std::string& /*unit*/, const std::string& /*keyword*/) {
    const std::shared_ptr<RewardedAd> ad = std::make_shared<BlankAd>();
    return Reply<std::shared_ptr<RewardedAd>>::immediate(ad);
}

}  // namespace ew

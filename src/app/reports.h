#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/services/services.h"
#include "record/run_state.h"

namespace ew {

/// Any other number goes to the errors' endpoint.
enum class ReportChannel { Errors = 1, Players = 3, Inquiries = 4, Coupons = 5, Ads = 7, StartUp = 8, Sweeps = 9 };

/// Plain-text reports to the operators. A report is one request; when it fails, that is logged and it is lost.
class Reports {
public:
    Reports(Services& services, Scheduler& time) : services_(services), routines_(time) {}

    /// The reply need not be awaited.
    Reply<> SendToDiscord(const std::string& message, ReportChannel type);
    Reply<> SendWebHook(const std::string& link, const std::string& message);

    /// From now on every error line of any thread is reported, except in test mode.
    void HandleLog(const RunState& run);

private:
    Routine logFailure(Reply<> reply);
    Routine sendLogged();

    Services& services_;
    std::mutex mutex_;
    std::vector<std::string> logged_;
    std::optional<log::Listener> listener_;
    Routines routines_;
};

}  // namespace ew

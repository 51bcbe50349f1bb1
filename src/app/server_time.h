#pragma once

#include <string>
#include <string_view>

#include "platform/engine/routine.h"
#include "platform/services/services.h"
#include "record/run_state.h"

namespace ew {

/// Stands for a span that cannot be known without the server's time.
inline constexpr std::string_view kUnknownTime = "-";

/// The time in Seoul as the time service tells it, and the game's days and season, which go by it.
class ServerTime {
public:
    ServerTime(Services& services, const Scheduler& time, RunState& run)
        : services_(services), time_(time), run_(run) {}

    /// Asks the service. Any failure, or no answer within 3 s, gives the minimum date-time.
    Task<DateTime> GetServerDateTime();
    /// The last answer plus the time since; the minimum date-time while there has been none.
    DateTime estimate() const;
    /// The days and hours until the season ends: "12일 5시간"; "0일 0시간" once it has, and `kUnknownTime` without the
    /// time.
    Task<std::string> GetFinishSeasonTime();

    /// The daily-reset switch: sets `dailyResetDue` when `now` falls on a later day than the stored one. It writes
    /// nothing, and without a time or a reply it leaves the reset for the next call. False when the stored day is no
    /// date.
    Task<bool> TodaySystemAttandance(DateTime now);

private:
    Services& services_;
    const Scheduler& time_;
    RunState& run_;
    DateTime lastAnswer_;
    double answeredAt_ = 0;
};

}  // namespace ew

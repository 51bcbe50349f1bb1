#pragma once

#include <atomic>
#include <chrono>

#include "platform/services/date_time.h"

namespace ew {

/// The device's calendar clock, which the player can move. Any thread may read it.
class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime utcTime() const = 0;
    /// In the device's zone (`TZ`).
    DateTime localTime() const;
    /// In the zone of the game's days and seasons.
    DateTime seoulTime() const { return utcTime() + kSeoulOffset; }

protected:
    /// Korea keeps no summer time.
    static constexpr std::chrono::hours kSeoulOffset{9};
};

class SystemClock final : public Clock {
public:
    DateTime utcTime() const override;
};

/// A clock that stands still until it is moved.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime seoulTime) { setSeoulTime(seoulTime); }

    DateTime utcTime() const override { return utc_; }
    void setSeoulTime(DateTime time) { utc_ = time - kSeoulOffset; }
    template <class Rep, class Period>
    void advance(std::chrono::duration<Rep, Period> span) {
        utc_ = utcTime() + span;
    }

private:
    std::atomic<DateTime> utc_;
};

}  // namespace ew

#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ew {

/// A reading of a wall clock in the Gregorian calendar, with no zone attached.
class DateTime {
public:
    /// The resolution: 100 nanoseconds.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    /// The minimum date-time, 0001-01-01 00:00:00, which also stands for "the time is not known".
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime min() { return {}; }
    constexpr bool isMin() const { return *this == min(); }

    /// Ticks since the minimum date-time. Counts outside the years 1 to 9999 give nothing.
    static std::optional<DateTime> fromTicks(std::int64_t ticks);
    constexpr std::int64_t ticks() const { return sinceMin_.count(); }

    /// In a pattern "yyyy", "MM", "dd", "HH", "mm" and "ss" each stand for exactly that many digits, and everything
    /// else for itself. The whole text must match, and name a moment that exists.
    static std::optional<DateTime> parse(std::string_view text, std::string_view pattern);
    /// "2026-05-01", "2026-05-01T12:00" or "2026-05-01T12:00:00", with or without a fraction of a second. No zone.
    static std::optional<DateTime> parseIso(std::string_view text);
    std::string format(std::string_view pattern) const;
    /// "2026-05-01T12:00:00"
    std::string iso() const { return format("yyyy-MM-ddTHH:mm:ss"); }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    /// The midnight at which this day began.
    DateTime date() const;

    template <class Rep, class Period>
    constexpr DateTime& operator+=(std::chrono::duration<Rep, Period> span) {
        sinceMin_ += std::chrono::duration_cast<Ticks>(span);
        return *this;
    }
    template <class Rep, class Period>
    friend constexpr DateTime operator+(DateTime time, std::chrono::duration<Rep, Period> span) {
        return time += span;
    }
    template <class Rep, class Period>
    friend constexpr DateTime operator-(DateTime time, std::chrono::duration<Rep, Period> span) {
        return time += -span;
    }
    friend constexpr Ticks operator-(DateTime later, DateTime earlier) { return later.sinceMin_ - earlier.sinceMin_; }
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    Ticks sinceMin_{};
};

}  // namespace ew

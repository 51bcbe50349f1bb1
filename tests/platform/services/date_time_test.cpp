/*
 * Checks how date-times are formatted, parsed and counted in ticks, and how a clock set in Seoul
 * time shows the device's local time. Parsing is strict: text that differs from the pattern or
 * names an impossible time gives no value.
 */
#include "platform/services/date_time.h"

#include <gtest/gtest.h>

#include "platform/services/clock.h"
#include "support/time_zone.h"

namespace ew {
namespace {

using namespace std::chrono_literals;

TEST(DateTime, WritesAndReadsTheStoredForms) {
    const DateTime time(2024, 2, 29, 9, 5, 7);
    EXPECT_EQ(time.format("yyyy-MM-dd-HH-mm-ss"), "2024-02-29-09-05-07");
    EXPECT_EQ(DateTime::parse("2024-02-29-09-05-07", "yyyy-MM-dd-HH-mm-ss"), time);
    // The pattern has no seconds, so they are read as zero: 09:05:00 is 7 s before 09:05:07.
    EXPECT_EQ(DateTime::parse("202402290905", "yyyyMMddHHmm"), time - 7s);
    EXPECT_EQ(DateTime::parse("2024-02-29", "yyyy-MM-dd"), time.date());
    EXPECT_EQ(DateTime::min().iso(), "0001-01-01T00:00:00");
    EXPECT_EQ((time + 15h).iso(), "2024-03-01T00:05:07");
}

TEST(DateTime, RefusesWhatDoesNotMatchOrExist) {
    // Besides wrong separators, widths and ranges, this covers a trailing space, 29 February in a
    // common year, the year 0 and a sign in place of a digit.
    for (const char* text :
         {"", "2024-5-01-10-00", "2024-05-01-10-00 ", "2024/05/01/10/00", "2023-02-29-10-00", "2024-13-01-10-00",
          "2024-05-00-10-00", "2024-05-01-24-00", "2024-05-01-10-60", "0000-05-01-10-00", "2024-05-01-+1-00"}) {
        EXPECT_FALSE(DateTime::parse(text, "yyyy-MM-dd-HH-mm")) << text;
    }
}

TEST(DateTime, ReadsIsoTimesWithoutAZone) {
    const DateTime noon(2026, 5, 1, 12);
    EXPECT_EQ(DateTime::parseIso("2026-05-01T12:00"), noon);
    EXPECT_EQ(DateTime::parseIso("2026-05-01T12:00:00.25"), noon + 250ms);
    // A tick is 100 ns, so nine decimals are cut to seven: .123456789 becomes 1234567 ticks.
    EXPECT_EQ(DateTime::parseIso("2026-05-01T12:00:00.123456789"), noon + DateTime::Ticks{1234567});
    for (const char* text : {"2026-05-01T12:00:00Z", "2026-05-01T12:00:00.", "2026-05-01T12:00:00.5+09:00", "noon"}) {
        EXPECT_FALSE(DateTime::parseIso(text)) << text;
    }
}

TEST(DateTime, CountsTicksFromTheYearOne) {
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::fromTicks(621'355'968'000'000'000), DateTime(1970, 1, 1));
    EXPECT_FALSE(DateTime::fromTicks(-1));
    EXPECT_FALSE(DateTime::fromTicks(INT64_MAX));
}

TEST(Clock, LocalTimeFollowsTheDevicesZoneAndItsSummerTime) {
    // A POSIX zone rule: five hours behind UTC, with summer time from the second Sunday of March
    // to the first Sunday of November. Noon in Seoul is 03:00 UTC, hence 23:00 the day before in
    // May and 22:00 in January.
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    ManualClock clock({2026, 5, 1, 12});
    EXPECT_EQ(clock.localTime().iso(), "2026-04-30T23:00:00");
    clock.setSeoulTime({2026, 1, 1, 12});
    EXPECT_EQ(clock.localTime().iso(), "2025-12-31T22:00:00");
    EXPECT_EQ(clock.seoulTime().iso(), "2026-01-01T12:00:00");
}

}  // namespace
}  // namespace ew

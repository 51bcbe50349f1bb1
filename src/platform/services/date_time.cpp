/*
 * Converts between a count of ticks since the start of the year 1, calendar fields and text.
 * Parsing fills a `Fields` and tests it before a `DateTime` is made of it; formatting and the
 * getters split the count back into one. Both directions use the same table of placeholders, so
 * text written with a pattern can be read with it, down to the second. Nothing here knows of time
 * zones.
 */
#include "platform/services/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace ew {
namespace {

using namespace std::chrono;

constexpr sys_days kFirstDay = year{1} / January / 1;

// A part that the pattern lacks keeps its value from here, so "yyyy-MM-dd" reads as midnight.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct Placeholder {
    std::string_view letters;
    int Fields::*field;
};

constexpr std::array<Placeholder, 6> kPlaceholders{{{"yyyy", &Fields::year},
                                                    {"MM", &Fields::month},
                                                    {"dd", &Fields::day},
                                                    {"HH", &Fields::hour},
                                                    {"mm", &Fields::minute},
                                                    {"ss", &Fields::second}}};

// Case matters: "MM" is the month and "mm" the minute. A lone "M" is no placeholder and stands for
// itself.
const Placeholder* leadingPlaceholder(std::string_view pattern) {
    for (const Placeholder& placeholder : kPlaceholders) {
        if (pattern.starts_with(placeholder.letters)) return &placeholder;
    }
    return nullptr;
}

year_month_day calendarDay(const Fields& fields) {
    return year{fields.year} / fields.month / fields.day;
}

// `ok` knows the length of each month and the leap years, so 2023-02-29 is refused. Negative
// values are not tested for, since `allDigits` lets no sign through.
bool exists(const Fields& fields) {
    return fields.year >= 1 && calendarDay(fields).ok() && fields.hour < 24 && fields.minute < 60 && fields.second < 60;
}

// Whole days give the date and the rest gives the time: 1.5 days are 0001-01-02 12:00:00. A
// fraction of a second is dropped.
Fields split(DateTime::Ticks sinceMin) {
    const days wholeDays = floor<days>(sinceMin);
    const year_month_day date{kFirstDay + wholeDays};
    const hh_mm_ss time{sinceMin - wholeDays};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

bool allDigits(std::string_view text) {
    // Stricter than `std::stoi`, which would also take "+5" or " 5" and stop quietly at a letter.
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Does not test its fields: hours, minutes and seconds are simply added up, so hour 24 is the next
// midnight. Fields from outside go through `parse`, which does test them.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : sinceMin_(sys_days{calendarDay({year, month, day})} - kFirstDay + hours{hour} + minutes{minute} +
                seconds{second}) {}

std::optional<DateTime> DateTime::fromTicks(std::int64_t ticks) {
    // The year 10000 is the first moment refused, which keeps each year within the four digits of
    // "yyyy".
    if (ticks < 0 || ticks >= DateTime(10000, 1, 1).ticks()) return std::nullopt;
    return min() + Ticks{ticks};
}

std::optional<DateTime> DateTime::parse(std::string_view text, std::string_view pattern) {
    // Each placeholder is as wide as its digits, so with equal lengths one index serves both texts
    // and cannot run past either.
    if (text.size() != pattern.size()) return std::nullopt;
    Fields fields;
    for (std::size_t at = 0; at < pattern.size();) {
        if (const Placeholder* placeholder = leadingPlaceholder(pattern.substr(at))) {
            const std::string_view digits = text.substr(at, placeholder->letters.size());
            if (!allDigits(digits)) return std::nullopt;
            fields.*placeholder->field = std::stoi(std::string(digits));
            at += digits.size();
        } else if (text[at] == pattern[at]) {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    if (!exists(fields)) return std::nullopt;
    return DateTime(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second);
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    constexpr std::string_view kToTheSecond = "yyyy-MM-ddTHH:mm:ss";
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        // The three differ in length, so at most one can match and their order does not matter.
        for (const std::string_view pattern : {kToTheSecond, {"yyyy-MM-ddTHH:mm"}, {"yyyy-MM-dd"}}) {
            if (const auto time = parse(text, pattern)) return time;
        }
        return std::nullopt;
    }
    // A fraction is taken only after full seconds: "2024-05-01T10:00.5" fails. So does a zone at
    // the end, such as "Z".
    const auto time = parse(text.substr(0, point), kToTheSecond);
    std::string fraction(text.substr(point + 1));
    if (!time || !allDigits(fraction)) return std::nullopt;
    // Pads or cuts to seven digits, which makes it a number of ticks: "5" becomes 5000000, half a
    // second, and "123456789" becomes 1234567. The cut also keeps `stoi` from overflowing.
    fraction.resize(7, '0');
    return *time + Ticks{std::stoi(fraction)};
}

std::string DateTime::format(std::string_view pattern) const {
    const Fields fields = split(sinceMin_);
    std::string text;
    while (!pattern.empty()) {
        if (const Placeholder* placeholder = leadingPlaceholder(pattern)) {
            // Padded with zeros to the placeholder's width, as `parse` needs it: May is "05" and
            // the year 33 is "0033".
            text += fmt::format("{:0{}}", fields.*placeholder->field, placeholder->letters.size());
            pattern.remove_prefix(placeholder->letters.size());
        } else {
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

int DateTime::year() const {
    return split(sinceMin_).year;
}
int DateTime::month() const {
    return split(sinceMin_).month;
}
int DateTime::day() const {
    return split(sinceMin_).day;
}
int DateTime::hour() const {
    return split(sinceMin_).hour;
}
int DateTime::minute() const {
    return split(sinceMin_).minute;
}
int DateTime::second() const {
    return split(sinceMin_).second;
}
DateTime DateTime::date() const {
    // Midnight of the same day: 2024-05-01 17:30 gives 2024-05-01 00:00.
    return min() + floor<days>(sinceMin_);
}

}  // namespace ew

/*
 * Local time is UTC plus the offset that the C library gives for that very moment, so summer time
 * is counted.
 */
#include "platform/services/clock.h"

#include <ctime>

namespace ew {
namespace {

DateTime unixEpoch() {
    return {1970, 1, 1};
}

}  // namespace

DateTime Clock::localTime() const {
    const DateTime utc = utcTime();
    // Floored, so half a second before 1970 is -1, not 0.
    const std::time_t unixTime = std::chrono::floor<std::chrono::seconds>(utc - unixEpoch()).count();
    std::tm local{};
    tzset();
    localtime_r(&unixTime, &local);
    return utc + std::chrono::seconds{local.tm_gmtoff};
}

DateTime SystemClock::utcTime() const {
    return unixEpoch() + std::chrono::system_clock::now().time_since_epoch();
}

}  // namespace ew

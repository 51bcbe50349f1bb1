/*
 * Fetches the time in Seoul over HTTP and derives from it the season countdown and the daily
 * reset. An unknown time is carried as the minimum date-time throughout, so callers test isMin()
 * instead of handling an error. A good answer is kept with the clock reading at which it came, and
 * the estimate runs on from that pair without another request.
 */
#include "app/server_time.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/services/database.h"
#include "platform/services/http.h"
#include "platform/services/settings.h"

namespace ew {
namespace {

// A missing field, a missing closing quote and a text that is no ISO date all give the minimum
// date-time.
DateTime timeIn(std::string_view answer) {
    constexpr std::string_view kField = "\"currentLocalTime\":\"";
    const std::size_t field = answer.find(kField);
    if (field == std::string_view::npos) return DateTime::min();
    answer.remove_prefix(field + kField.size());
    const std::size_t end = answer.find('"');
    if (end == std::string_view::npos) return DateTime::min();
    return DateTime::parseIso(answer.substr(0, end)).value_or(DateTime::min());
}

}  // namespace

Task<DateTime> ServerTime::GetServerDateTime() {
    const std::string address = services_.settings.timeService + "/api/TimeZone/zone?timeZone=Asia/Seoul";
    const HttpLimits limits{.timeout = std::chrono::seconds{3}};
    const Result<std::string> answer = co_await services_.http.get(address, limits);
    const DateTime now = answer ? timeIn(*answer) : DateTime::min();
    // A failed request leaves the earlier pair as it was, so estimate() goes on from the last good
    // answer.
    if (!now.isMin()) {
        lastAnswer_ = now;
        answeredAt_ = time_.realTime();
    }
    co_return now;
}

DateTime ServerTime::estimate() const {
    if (lastAnswer_.isMin()) return lastAnswer_;
    return lastAnswer_ + std::chrono::duration<double>(time_.realTime() - answeredAt_);
}

Task<std::string> ServerTime::GetFinishSeasonTime() {
    const DateTime now = co_await GetServerDateTime();
    if (now.isMin()) co_return std::string(kUnknownTime);
    // Held at zero once the season is over. 293 hours left would read as 12 days and 5 hours.
    const DateTime::Ticks left = std::max(services_.settings.seasonEnd - now, DateTime::Ticks{});
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(left).count();
    co_return fmt::format("{}일 {}시간", hours / 24, hours % 24);
}

Task<bool> ServerTime::TodaySystemAttandance(DateTime now) {
    // The minimum date-time of a failed request also ends here, before any read.
    if (now.date() <= run_.lastSystemAttDay) co_return true;
    const Result<Snapshot> att = co_await services_.database.read(run_.node() / "Att");
    if (!att) co_return true;

    const Snapshot stored = att->child("lastSystemAttDay");
    const std::optional<DateTime> day = DateTime::parse(stored.text(), kDayPattern);
    if (stored.exists() && !day) co_return false;
    // A stored day later than `now` is kept as it is, with no reset due.
    run_.dailyResetDue = !day || *day < now.date();
    run_.lastSystemAttDay = run_.dailyResetDue ? now.date() : *day;
    run_.dayBeforeReset = stored;
    log::debug("{}", !day                 ? "정보가 없습니다."
                     : run_.dailyResetDue ? "오늘 시스템 출석하지 않았습니다."
                                          : "오늘 시스템 출석했습니다.");
    co_return true;
}

}  // namespace ew

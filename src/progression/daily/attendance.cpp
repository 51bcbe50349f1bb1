/*
 * Reads the stored attendance node into a record, decides from it which day may be claimed, and
 * pays a claim. A claim passes only when none bears today's date, the day follows the last one
 * marked, and the board has room. Paying changes the balances and the record in memory, writes
 * both fields of the node, and then saves.
 */
#include "progression/daily/attendance.h"

#include "record/numbers.h"
#include "record/record_saver.h"
#include "record/run_state.h"

namespace ew {

std::optional<AttendanceRecord> AttendanceRecord::from(const Snapshot& node) {
    if (!node.exists()) return AttendanceRecord{};
    const std::optional<int> days = parseInt(node.child("allAttDay").text());
    const std::optional<DateTime> last = DateTime::parse(node.child("lastAttDay").text(), kDayPattern);
    if (!days || *days < 0 || !last) return std::nullopt;
    return AttendanceRecord{*days, *last};
}

int AttendanceRecord::markedDay(DateTime now) const {
    if (allAttDay >= kAttendanceDays) return 0;
    return isAtt(now) ? allAttDay : allAttDay + 1;
}

std::string_view AttendanceRecord::refusal(int day, DateTime now) const {
    if (isAtt(now)) return "오늘 보상 이미 받음";
    // With 4 days marked only day 5 passes. On a full board day 31 passes too, and the next line
    // stops it.
    if (day - 1 != allAttDay) return "오늘 보상 받을 수 없음";
    if (allAttDay >= kAttendanceDays) return "30일 넘어서 보상 못받음";
    return {};
}

AttendanceClaim claimAttendance(std::optional<AttendanceRecord>& board, int day, DateTime now, Balances& balances,
                                RecordSaver& saver) {
    if (!board || now.isMin()) return {AttendanceOutcome::Unknown};
    if (const std::string_view refusal = board->refusal(day, now); !refusal.empty()) {
        return {AttendanceOutcome::Refused, refusal};
    }
    Granted paid = grant(balances, {rewardCode(Currency::ruby, kAttendanceRuby)});
    board = AttendanceRecord{day, now};
    saver.write("Att/Season2EarnAtt/allAttDay", day);
    saver.write("Att/Season2EarnAtt/lastAttDay", now.format(kDayPattern));
    saver.Save();
    return {AttendanceOutcome::Paid, {}, std::move(paid)};
}

}  // namespace ew

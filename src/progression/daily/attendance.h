#pragma once

#include <optional>
#include <string_view>

#include "platform/services/date_time.h"
#include "platform/services/snapshot.h"
#include "record/rewards.h"

namespace ew {

class RecordSaver;

inline constexpr int kAttendanceDays = 30;
inline constexpr int kAttendanceRuby = 5000;

/// A player's way over the season's board: one day for each server date, in order.
struct AttendanceRecord {
    int allAttDay = 0;
    DateTime lastAttDay{2021, 1, 1};

    /// A missing node is a fresh board; a damaged one gives nothing.
    static std::optional<AttendanceRecord> from(const Snapshot& node);

    /// The claim of that server date is made.
    bool isAtt(DateTime now) const { return lastAttDay.date() == now.date(); }
    /// The day that can be claimed now or was claimed today; 0 on a full board.
    int markedDay(DateTime now) const;
    /// Why that day cannot be claimed now; empty when it can.
    std::string_view refusal(int day, DateTime now) const;

    bool operator==(const AttendanceRecord&) const = default;
};

enum class AttendanceOutcome { Paid, Refused, Unknown };

struct AttendanceClaim {
    AttendanceOutcome outcome;
    std::string_view refusal;  ///< For the log, when it is refused.
    Granted paid;
};

/// Pays the day, marks it on the board and in storage, and saves: the reward and its mark are one commit. Without the
/// board or the server's time it pays nothing.
AttendanceClaim claimAttendance(std::optional<AttendanceRecord>& board, int day, DateTime now, Balances& balances,
                                RecordSaver& saver);

}  // namespace ew

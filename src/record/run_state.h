#pragma once

#include <string>

#include "platform/services/date_time.h"
#include "platform/services/path.h"
#include "platform/services/snapshot.h"

namespace ew {

inline constexpr std::string_view kDayPattern = "yyyy-MM-dd";
inline constexpr std::string_view kMinutePattern = "yyyy-MM-dd-HH-mm";
inline constexpr std::string_view kSecondPattern = "yyyy-MM-dd-HH-mm-ss";
/// Time away pays for at most this many days.
inline constexpr int kMostDaysAway = 3;

/// What this run of the game knows besides the record. None of it is saved.
struct RunState {
    bool istest = false;
    std::string userid;
    std::string username;  ///< The sign-in's display name.
    std::string usernickname;
    std::string userlang;
    std::string dupcode;

    /// 1, 3 or 5; 0 under the error screen.
    float gameSpeed = 1;
    bool isOnlineChat = true;
    bool isChatBan = false;
    /// The operators suspended the account during this run.
    bool isUserBan = false;
    bool canTicketUse = true;

    /// The server day whose daily reset was paid last, or is about to be. The minimum date-time while the stored day is
    /// to be read.
    DateTime lastSystemAttDay;
    /// The daily reset of `lastSystemAttDay` is neither in the record nor marked in the database yet.
    bool dailyResetDue = false;
    /// The stored day that a due reset is to replace: nothing for a new player.
    Snapshot dayBeforeReset;
    bool isEarnAtt = false;
    bool isPreSeasonAttReward = false;
    int userAwayMinute = 0;
    int buffAdRemain = 0;

    /// The player's node of the database.
    Path node() const { return Path("UserData").child(userid); }
};

}  // namespace ew

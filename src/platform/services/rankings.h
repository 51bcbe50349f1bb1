#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/services/store.h"

namespace ew {

inline constexpr std::string_view kPlayersNode = "UserData";

/// The keys and paths below a player's node that the rankings are made from, and the two ranks.
inline constexpr std::array<std::string_view, 7> kStandingKeys = {
    "usernickname", "UserPromote", "season2RealRanked", "xp", "_Season2RealNowRanking", "_xpNowRanking", "ban/userban"};

/// The most digits of a score that the boards take: far more than play reaches, and few enough that a board stays
/// small for every game that draws it. The hosted world stores no longer one.
inline constexpr std::size_t kLongestScore = 100;

/// Both boards, and the ranks that changed. A score of 0 is unranked, and so is a suspended player; equal scores stand
/// in the order of their ids, and a record that cannot be read, or whose score is longer than `kLongestScore`, is left
/// out.
std::vector<Write> rankingWrites(const std::vector<Standing>& standings);

Result<> publishRankings(Store& store);

/// Whether the writes hold both scores of a player, as a save does.
bool holdsScores(const std::vector<Write>& writes);

}  // namespace ew

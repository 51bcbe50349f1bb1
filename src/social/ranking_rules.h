#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/services/database.h"
#include "record/rewards.h"

namespace ew {

class RecordSaver;
struct RunState;

struct RankingEntry {
    int rank;
    std::string userid;
    std::string nickname;
    BigInt score;
    int tier;  ///< As the board holds it: a row shows a number outside 1 to 18 as bronze.
};

using RankingBoard = std::vector<RankingEntry>;

/// Reads entries of "id/nickname/score/tier", joined by "&" in rank order. An empty entry takes no rank; a malformed
/// one, such as a score of more than `kLongestScore` digits, is left out and keeps its rank, so that nobody moves up.
RankingBoard readRankingBoard(std::string_view stored);

/// Takes the damage of a ranking-boss run as the best score if it beats it, and says whether it did.
bool raiseBestScore(PlayerRecord& record, const BigInt& damage);

/// The ruby that a final rank of the first season earns.
int seasonRewardRuby(int finalRank);

struct SeasonRewardPaid {
    int finalRank;
    int ruby;
    Granted paid;
};

/// Pays the reward for the final rank of the first season, silently, and saves it at once with its mark. Nothing is
/// paid to a player without a final rank or with the mark, nor when either read fails; the next start asks again. All
/// four must outlive the routine.
Task<std::optional<SeasonRewardPaid>> claimSeasonReward(Database& database, const RunState& run, Balances& balances,
                                                        RecordSaver& saver);

}  // namespace ew

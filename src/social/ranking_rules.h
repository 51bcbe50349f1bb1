#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/player_record.h"

namespace ew {

struct RankingEntry {
    int rank;
    std::string userid;
    std::string nickname;
    BigInt score;
    int tier;  ///< 1 to 18, whatever the record holds.
};

using RankingBoard = std::vector<RankingEntry>;

/// Reads entries of "id/nickname/score/tier", joined by "&" in rank order. An empty entry takes no rank; a malformed
/// one is left out and keeps its rank, so that nobody moves up.
RankingBoard readRankingBoard(std::string_view stored);

/// Takes the damage of a ranking-boss run as the best score if it beats it, and says whether it did.
bool raiseBestScore(PlayerRecord& record, const BigInt& damage);

/// The ruby that a final rank of the first season earns.
int seasonRewardRuby(int finalRank);

}  // namespace ew

/*
 * Turns the stored board text into ranked entries, keeps the best score, and pays the reward of
 * the first season. The reward is guarded by two keys under the player's node: one holds the final
 * rank, the other marks it as paid. Both are read before anything is granted, and the mark is
 * written along with the grant.
 */
#include "social/ranking_rules.h"

#include <array>

#include "platform/engine/log.h"
#include "platform/services/rankings.h"
#include "record/record_saver.h"
#include "record/rewards.h"

namespace ew {
namespace {

constexpr std::string_view kFinalRankKey = "_Season1RealNowRanking";
constexpr std::string_view kRewardMarkKey = "_Season1RealReward";

struct SeasonRewardBand {
    int lastRank;
    int ruby;
};

// Must stay in ascending order, since the first band that reaches the rank wins. Rank 4 passes the
// bands ending at 1 and 3 and earns 150,000 from the one ending at 10.
constexpr std::array<SeasonRewardBand, 7> kSeasonRewardBands{
    {{1, 500'000}, {3, 300'000}, {10, 150'000}, {100, 100'000}, {500, 50'000}, {1000, 30'000}, {5000, 20'000}}};
constexpr int kRubyForTakingPart = 10'000;

}  // namespace

RankingBoard readRankingBoard(std::string_view stored) {
    RankingBoard board;
    int rank = 0;
    for (const std::string& entry : split(stored, "&")) {
        if (entry.empty()) continue;
        // Counted before the checks below. In "a/x/50/3&&b/y/bad/2&c/z/40/1" the empty entry is
        // not counted and the third has no readable score, which leaves a at rank 1 and c at rank
        // 3.
        ++rank;
        const std::vector<std::string> fields = split(entry, "/");
        // The length is checked before parsing, so an overlong number is never converted. Fields
        // past the fourth are ignored.
        if (fields.size() < 4 || fields[2].size() > kLongestScore) continue;
        const std::optional<BigInt> score = parseBig(fields[2]);
        const std::optional<int> tier = parseInt(fields[3]);
        if (score && tier) board.push_back({rank, fields[0], fields[1], *score, *tier});
    }
    return board;
}

bool raiseBestScore(PlayerRecord& record, const BigInt& damage) {
    if (damage <= record.userRankingBestScore) return false;
    record.userRankingBestScore = damage;
    return true;
}

int seasonRewardRuby(int finalRank) {
    for (const SeasonRewardBand& band : kSeasonRewardBands) {
        if (finalRank >= 1 && finalRank <= band.lastRank) return band.ruby;
    }
    // Reached by ranks past 5000, and also by 0 or less, which the lower bound keeps out of the
    // first band.
    return kRubyForTakingPart;
}

Task<std::optional<SeasonRewardPaid>> claimSeasonReward(Database& database, const RunState& run, Balances& balances,
                                                        RecordSaver& saver) {
    const Result<Snapshot> finalRank = co_await database.read(run.node() / kFinalRankKey);
    if (!finalRank) co_return std::nullopt;
    if (!finalRank->exists()) {
        log::debug("랭킹전 보상 패스");
        co_return std::nullopt;
    }
    const Result<Snapshot> mark = co_await database.read(run.node() / kRewardMarkKey);
    if (!mark) co_return std::nullopt;
    // Only the presence of the mark counts, not its value.
    if (mark->exists()) {
        log::debug("랭킹전 보상 이미 받음");
        co_return std::nullopt;
    }
    const std::optional<int> rank = parseInt(finalRank->text());
    if (!rank) co_return std::nullopt;
    const int ruby = seasonRewardRuby(*rank);
    SeasonRewardPaid paid{*rank, ruby, grant(balances, {rewardCode(Currency::ruby, ruby)})};
    // The mark goes in before Save(), so that the same save covers it and the ruby; a mark left
    // for later could let the reward be paid again.
    saver.write(kRewardMarkKey, 1);
    saver.Save();
    co_return paid;
}

}  // namespace ew

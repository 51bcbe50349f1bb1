/*
 * Turns the players' standings into the writes that renew both boards and the ranks, treating
 * scores as strings of digits so that they may outgrow the built-in integers. `publishRankings`
 * reads the standings from a store, passes them through `rankingWrites` and commits the result to
 * the same store. `isReadable` has to filter the records first, because the later steps unwrap the
 * optional digits and join the fields with "&" and "/" without checking again.
 */
#include "platform/services/rankings.h"

#include <fmt/core.h>

#include <algorithm>

namespace ew {
namespace {

constexpr int kBoardLength = 100;
constexpr std::string_view kNicknameKey = kStandingKeys[0];
constexpr std::string_view kTierKey = kStandingKeys[1];
constexpr std::string_view kSuspensionPath = kStandingKeys[6];

struct Board {
    std::string_view node;
    std::string_view scoreKey;
    std::string_view rankKey;
};

constexpr std::array kBoards = {Board{"GameData/Season2RealRankNow", kStandingKeys[2], kStandingKeys[4]},
                                Board{"GameData/XpRankingNow", kStandingKeys[3], kStandingKeys[5]}};

/// The digits without leading zeros, so "" for 0 and for a missing node; none for what is no whole number.
std::optional<std::string> digitsOf(const Snapshot& node) {
    std::string text = node.text();
    if (node.exists() && (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)) return {};
    // For "000" the search gives npos, and erasing that far leaves ""; "007" becomes "7".
    return text.erase(0, text.find_first_not_of('0'));
}

/// The digits of a tier, or "" where the boards show 1: for 0, for none, and for a tier below 1 that a record written
/// by hand may hold, so that its player stays on the boards.
std::optional<std::string> tierDigitsOf(const Snapshot& node) {
    const std::string text = node.text();
    if (!text.starts_with('-')) return digitsOf(node);
    // "-3" passes, since "3" is all digits, and gives "". A lone "-" leaves a node that exists
    // with an empty text, which `digitsOf` turns down.
    if (!digitsOf(Snapshot(text.substr(1)))) return std::nullopt;
    return std::string();
}

/// A board has no escaping.
bool fitsBoard(std::string_view field) {
    return !field.empty() && field.find_first_of("&/") == std::string_view::npos;
}

bool isReadable(const Standing& player) {
    constexpr std::size_t kLongestTier = 9;
    const Snapshot nickname = player.record.child(kNicknameKey);
    const auto tier = tierDigitsOf(player.record.child(kTierKey));
    // A nickname with children would give JSON as its text, so it is ruled out by its keys.
    return fitsBoard(player.id) && nickname.keys().empty() && fitsBoard(nickname.text()) && tier &&
           tier->size() <= kLongestTier && std::ranges::all_of(kBoards, [&](const Board& board) {
               const auto score = digitsOf(player.record.child(board.scoreKey));
               return score && score->size() <= kLongestScore;
           });
}

struct Entry {
    const Standing* player;
    std::string score;

    bool beats(const Entry& other) const {
        // Without leading zeros the longer text is the larger number: "1000" beats "999", though
        // as text it would sort below. An empty score therefore lands behind all others, and the
        // id settles ties whatever order the players came in.
        if (score.size() != other.score.size()) return score.size() > other.score.size();
        return score != other.score ? score > other.score : player->id < other.player->id;
    }

    std::string text() const {
        const std::string tier = *tierDigitsOf(player->record.child(kTierKey));
        return fmt::format("{}/{}/{}/{}", player->id, player->record.child(kNicknameKey).text(), score,
                           tier.empty() ? "1" : tier);
    }
};

void addBoard(const Board& board, const std::vector<const Standing*>& players, std::vector<Write>& writes) {
    std::vector<Entry> entries;
    for (const Standing* player : players) {
        const bool suspended = (player->record / kSuspensionPath).text() == "1";
        entries.push_back({player, suspended ? "" : *digitsOf(player->record.child(board.scoreKey))});
    }
    std::ranges::sort(entries, &Entry::beats);

    std::string text;
    int place = 0;
    for (const Entry& entry : entries) {
        // Only scored entries advance `place`. The 101st still gets its rank written but no longer
        // appears in the board's text.
        const int rank = entry.score.empty() ? 0 : ++place;
        if (rank > 0 && rank <= kBoardLength) text += (rank > 1 ? "&" : "") + entry.text();
        // A player without a rank node has the text "" here, which differs from "0", so an
        // unranked player gets an explicit 0 once and is skipped afterwards.
        if (entry.player->record.child(board.rankKey).text() == std::to_string(rank)) continue;
        writes.push_back({.path = Path(kPlayersNode).child(entry.player->id) / board.rankKey, .value = rank});
    }
    writes.push_back({.path = Path(board.node), .value = std::move(text)});
}

}  // namespace

std::vector<Write> rankingWrites(const std::vector<Standing>& standings) {
    std::vector<const Standing*> players;
    for (const Standing& player : standings) {
        // The pointers lead into `standings`, which must stay unchanged until the writes are
        // built.
        if (isReadable(player)) players.push_back(&player);
    }
    std::vector<Write> writes;
    for (const Board& board : kBoards) addBoard(board, players, writes);
    return writes;
}

Result<> publishRankings(Store& store) {
    const auto standings = store.standings();
    if (!standings) return standings.failure();
    const auto refusals = store.commit(rankingWrites(*standings));
    if (!refusals) return refusals.failure();
    if (!refusals->empty()) return Failure{"only an operator may publish the rankings"};
    return Done{};
}

bool holdsScores(const std::vector<Write>& writes) {
    return std::ranges::all_of(kBoards, [&](const Board& board) {
        // The depth counts: "UserData", an id and the score key, so a write of a whole player node
        // does not match.
        return std::ranges::any_of(writes, [&](const Write& write) {
            return write.path.lastKey() == board.scoreKey && write.path.parent().parent().text() == kPlayersNode;
        });
    });
}

}  // namespace ew

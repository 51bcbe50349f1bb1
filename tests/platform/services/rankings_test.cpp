/*
 * Feeds invented player records to rankingWrites() and checks the writes it returns, with no
 * database involved. A board is one string of entries joined by '&', each made of id, nickname,
 * score and tier joined by '/'. Each ranked player may also get a write of the rank to their own
 * record.
 */
#include "platform/services/rankings.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace ew {
namespace {

// The text must be valid JSON, as the parse result is used unchecked.
Standing player(std::string id, std::string_view json) {
    return {std::move(id), *Snapshot::parse(json)};
}

// Keyed by path, so the result is in path order and a second write to one path would replace the
// first.
std::map<std::string, std::string> published(const std::vector<Standing>& standings) {
    std::map<std::string, std::string> nodes;
    for (const Write& write : rankingWrites(standings)) nodes[write.path.text()] = write.value.text();
    return nodes;
}

TEST(Rankings, ABoardHoldsTheTopHundredAndEveryoneGetsARank) {
    std::vector<Standing> standings;
    for (int xp = 1; xp <= 150; ++xp) {
        standings.push_back(player(fmt::format("p{}", xp), fmt::format(R"({{"usernickname": "N", "xp": {}}})", xp)));
    }
    // Scores compare as numbers and are shown without leading zeros, so "00150" ties with p150.
    // The tie goes to "a", which stands first.
    standings.push_back(player("a", R"({"usernickname": "N", "xp": "00150", "_xpNowRanking": 1})"));
    auto nodes = published(standings);

    const std::string& board = nodes["GameData/XpRankingNow"];
    EXPECT_THAT(board, testing::StartsWith("a/N/150/1&p150/N/150/1&p149/"));
    // 99 separators mean 100 entries. With 151 players in all, p1 has the lowest xp and gets rank
    // 151 although it is on no board.
    EXPECT_EQ(std::ranges::count(board, '&'), 99);
    EXPECT_EQ(nodes["UserData/p1/_xpNowRanking"], "151");
    EXPECT_FALSE(nodes.contains("UserData/a/_xpNowRanking")) << "an unchanged rank is not written again";
}

TEST(Rankings, ATierBelowOneStandsAsOneAndOthersAsTheyAre) {
    const std::vector<Standing> standings = {
        player("a", R"({"usernickname": "A", "xp": "4", "UserPromote": -3})"),
        player("b", R"({"usernickname": "B", "xp": "3", "UserPromote": "0"})"),
        player("c", R"({"usernickname": "C", "xp": "2", "UserPromote": "-0"})"),
        player("d", R"({"usernickname": "D", "xp": "1", "UserPromote": 19})"),
    };
    // The tiers -3, "0" and "-0" are all shown as 1, whether stored as a number or as text, while
    // 19 is kept.
    EXPECT_EQ(published(standings)["GameData/XpRankingNow"], "a/A/4/1&b/B/3/1&c/C/2/1&d/D/1/19");
}

TEST(Rankings, ASuspendedPlayerStandsOnNoBoardAndIsUnranked) {
    const std::vector<Standing> standings = {
        player("a", R"({"usernickname": "A", "xp": "9", "season2RealRanked": "9", "_xpNowRanking": 1,
                        "ban": {"userban": "1"}})"),
        player("b", R"({"usernickname": "B", "xp": "1", "season2RealRanked": "1", "ban": {"userban": "0"}})"),
    };
    auto nodes = published(standings);
    EXPECT_EQ(nodes["GameData/XpRankingNow"], "b/B/1/1");
    EXPECT_EQ(nodes["GameData/Season2RealRankNow"], "b/B/1/1");
    // The stored rank was 1, so a 0 has to be written to take it back.
    EXPECT_EQ(nodes["UserData/a/_xpNowRanking"], "0");
    EXPECT_EQ(nodes["UserData/b/_xpNowRanking"], "1");
}

// Each record breaks one rule. Put on the board unchecked, the nickname "N/9/1&x/Y" would give
// "p/N/9/1&x/Y/5/1", which reads as two entries, the second for a player x. A bad season score or
// tier drops the record from the XP board too, even with a good xp. Both boards are still written,
// empty, and no ranks are.
TEST(Rankings, ARecordThatCannotBeReadOrWouldForgeAnEntryIsLeftOut) {
    const std::vector<Standing> standings = {
        player("a&b", R"({"usernickname": "N", "xp": "5"})"),
        player("p", R"({"usernickname": "N/9/1&x/Y", "xp": "5"})"),
        player("p", R"({"usernickname": {"a": 1}, "xp": "5"})"),
        player("p", R"({"xp": "5"})"),
        player("p", R"({"usernickname": "N", "xp": "-5"})"),
        player("p", R"({"usernickname": "N", "xp": ""})"),
        player("p", R"({"usernickname": "N", "xp": "5", "season2RealRanked": 1.5})"),
        player("p", R"({"usernickname": "N", "xp": "5", "UserPromote": "1&x"})"),
        player("p", R"({"usernickname": "N", "xp": "5", "UserPromote": "-"})"),
        player("p", R"({"usernickname": "N", "xp": "5", "UserPromote": "-1&x"})"),
        player("p", R"({"usernickname": "N", "xp": "5", "UserPromote": 99999999999})"),
        player("p", fmt::format(R"({{"usernickname": "N", "xp": "{}"}})", std::string(kLongestScore + 1, '9'))),
    };
    using testing::Pair;
    EXPECT_THAT(published(standings),
                testing::ElementsAre(Pair("GameData/Season2RealRankNow", ""), Pair("GameData/XpRankingNow", "")));
}

}  // namespace
}  // namespace ew

// What the server allows a player who writes their own SQL.

#include <fmt/core.h>

#include "platform/contract/contract.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres_store.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

using testing::ContainsRegex;

class Rights : public testing::Test {
protected:
    Rights() {
        setNow(*console, Path("UserData"), tree(R"({
            "ann": {"usernickname": "Ann", "coins": "1", "ban": {"chatban": "1"}, "_xpNowRanking": 9},
            "ann2": {"coins": "2"},
            "bob": {"usernickname": "Bob", "season2RealRanked": "5", "xp": "6", "bestmap": "Forest1Round1",
                    "getnowequip": "rareRod", "UserPromote": 2, "skin": {"nowSkin": "No", "skinList": "secret"},
                    "equipment": {"rareRod": {"UPGRADE": "3", "VALUE": "secret"}},
                    "dup": "secret", "Presents": "secret", "ban": {"chatban": "0"}, "quest": {"xp": "secret"}}})"));
        setNow(*console, Path("Notes"), "secret");
    }

    std::string stored(const Path& path = {}) { return must(readNow(*console, path)).dump(); }

    /// Why the server left out the one write, given as the JSON that the game sends; "" if it did not.
    std::string refusalOf(const std::string& write) {
        const auto rows = must(ann.query("SELECT refusal FROM emberwand.commit(1, 0, $1)", {"[" + write + "]"}));
        return rows.count() == 0 ? "" : rows.text(0, 0);
    }

    ThrowawayServer server;
    const HostedSettings annsSignIn = server.addPlayer("ann");
    const HostedSettings bobsSignIn = server.addPlayer("bob");
    postgres::Connection ann{{annsSignIn}};
    const std::unique_ptr<World> console = openHostedWorld(server.operatorSignIn(), {.console = true});
};

TEST_F(Rights, ForbiddenStatementsAreRefused) {
    const std::string before = stored();
    for (const char* statement : {
             "SELECT * FROM emberwand.nodes",
             "COPY emberwand.nodes TO STDOUT",
             "UPDATE emberwand.nodes SET value = '0'",
             "INSERT INTO emberwand.nodes VALUES ('/GameData/x', '1')",
             "DELETE FROM emberwand.nodes",
             "TRUNCATE emberwand.nodes",
             "DO 'BEGIN LOCK emberwand.nodes; END'",
             "INSERT INTO emberwand.messages VALUES ('Main_Channel', 1, 'bob', 'forged')",
             "DELETE FROM emberwand.messages",
             "UPDATE emberwand.runs SET serial = 1e15",
             "SELECT * FROM emberwand.turns FOR UPDATE",
             "SELECT emberwand.set_node('', '/GameData', 'null')",
             "SELECT emberwand.children_with('', '/UserData', 'dup', 'secret')",
             "SELECT emberwand.standings('{dup}')",
             "SELECT emberwand.import('{}')",
             "SELECT emberwand.add_player('eve', 'x')",
             "SET ROLE bob",
             "SET SESSION AUTHORIZATION bob",
             "GRANT emberwand_operator TO ann",
             "ALTER ROLE bob PASSWORD 'mine'",
             "SELECT rolpassword FROM pg_authid",
             "SELECT pg_read_file('postgresql.conf')",
             "CREATE TEMP TABLE nodes (path text)",
             "CREATE TABLE public.nodes (path text)",
             "CREATE FUNCTION emberwand.home(int) RETURNS text RETURN ''",
             "DROP SCHEMA emberwand CASCADE",
         }) {
        const auto outcome = ann.query(statement);
        ASSERT_FALSE(outcome) << statement;
        EXPECT_THAT(outcome.error(), ContainsRegex("permission denied|must (be|have)")) << statement;
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(Rights, ForbiddenWritesAreLeftOut) {
    const std::string before = stored();
    for (const char* write : {
             R"("set", "", null)",
             R"("set", null, 1)",
             R"("set", "/GameData/maintainance", "1")",
             R"("set", "/GameData/Coupon/free", "ruby/1")",
             R"("set", "/UserData", null)",
             R"("set", "/UserData/bob/xp", "0")",
             R"("set", "/UserData/ann2/coins", "0")",
             R"("set", "/UserData/ann/../bob/xp", "0")",
             R"("set", "/UserData/ann/a", {"": 1})",
             R"("append", "/UserData/bob/Presents", "x", 0, "&")",
             R"("remove", "/UserData/bob/Presents", "a guess", 0, "&")",
             R"("unique", "/UserData/bob/usernickname", "Fool")",
             R"("set", "/UserData/ann/usernickname", "\u0042ob")",
             R"("set", "/UserData/ann/ban/chatban", "0")",
             R"("set", "/UserData/ann/ban/chatban", null)",
             R"("set", "/UserData/ann/ban/chatban/below", "0")",
             R"("set", "/UserData/ann/ban/userban", "2")",
             R"("set", "/UserData/ann/ban", "0")",
             R"("set", "/UserData/ann", null)",
             R"("set", "/UserData/ann", {"ban/chatban": "0", "_xpNowRanking": 9})",
             R"("remove", "/UserData/ann/ban/chatban", "1", 0, "&")",
             R"("append", "/UserData/ann/ban/chatban", "0", 0, "&")",
             R"("unique", "/UserData/ann/ban/chatban", "0")",
             R"("set", "/UserData/ann/_xpNowRanking", 0)",
             R"("set", "/UserData/ann/_Season2RealNowRanking", 1)",
             R"("set", "/UserData/ann/_Season1RealNowRanking", 1)",
         }) {
        EXPECT_EQ(refusalOf(fmt::format("[{}]", write)), "forbidden") << write;
        // Behind a write that is allowed, as in a save.
        EXPECT_EQ(refusalOf(fmt::format(R"(["set", "/UserData/ann/coins", "1"], [{}])", write)), "forbidden") << write;
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(Rights, APlayerCreatesAMissingBanOrRankWithItsDefault) {
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/ban/userban", "0"])"), "");
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/_Season2RealNowRanking", 0])"), "");
    EXPECT_EQ(stored(Path("UserData/ann/ban")), R"({"chatban":"1","userban":"0"})");
    EXPECT_EQ(stored(Path("UserData/ann/_Season2RealNowRanking")), "0");
}

TEST_F(Rights, APlayerMarksTheSeasonRewardOnceAndForGood) {
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/_Season1RealReward", {"paid": 1}])"), "forbidden");
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/_Season1RealReward", 1])"), "");
    const std::string before = stored(Path("UserData/ann"));
    for (const char* write : {
             R"("set", "/UserData/ann/_Season1RealReward", null)",
             R"("set", "/UserData/ann/_Season1RealReward", 2)",
             R"("set", "/UserData/ann/_Season1RealReward", "1")",
             R"("set", "/UserData/ann/_Season1RealReward/below", 1)",
             R"("append", "/UserData/ann/_Season1RealReward", "1", 0, "&")",
             R"("unique", "/UserData/ann/_Season1RealReward", "2")",
             // The whole node as it stands, but for the mark.
             R"("set", "/UserData/ann", {"usernickname": "Ann", "coins": "1", "ban": {"chatban": "1"},
                                         "_xpNowRanking": 9})",
         }) {
        EXPECT_EQ(refusalOf(fmt::format("[{}]", write)), "forbidden") << write;
    }
    EXPECT_EQ(stored(Path("UserData/ann")), before);
}

TEST_F(Rights, OfOtherPlayersOnlyTheProfileCardIsSeen) {
    PostgresStore store({annsSignIn});
    const Snapshot seen = must(store.read(Path()));
    EXPECT_THAT(seen.keys(), testing::ElementsAre("GameData", "UserData"));
    EXPECT_THAT((seen / "UserData").keys(), testing::ElementsAre("ann", "bob"));
    EXPECT_EQ((seen / "UserData/ann").dump(), stored(Path("UserData/ann")));
    EXPECT_EQ((seen / "UserData/bob").dump(), tree(R"({
        "usernickname": "Bob", "season2RealRanked": "5", "xp": "6", "bestmap": "Forest1Round1", "UserPromote": 2,
        "getnowequip": "rareRod", "skin": {"nowSkin": "No"}, "equipment": {"rareRod": {"UPGRADE": "3"}}})")
                                                  .dump());
    // Nor is a right guess confirmed.
    EXPECT_EQ(must(store.findChild(Path("UserData"), "dup", "secret")), std::nullopt);
    EXPECT_EQ(refusalOf(R"(["unique", "/UserData/ann/dup", "secret"])"), "");
}

TEST_F(Rights, TheServerStampsLimitsAndBansTheChat) {
    const char* say = "SELECT emberwand.publish('Main_Channel', $1)";
    EXPECT_EQ(must(ann.query(say, {"banned from the chat"})).text(0, 0), "f");
    setNow(*console, Path("UserData/ann/ban"), tree(R"({"userban": "1"})"));
    EXPECT_EQ(must(ann.query(say, {"suspended"})).text(0, 0), "f");

    postgres::Connection bob({bobsSignIn});
    EXPECT_FALSE(bob.query(say, {std::string(Chat::kLongestMessage + 1, 'x')}));
    must(bob.query("SET ROLE emberwand_player"));
    must(bob.query(say, {"hello\xea"}));
    const auto history = must(ann.query("SELECT sender, text FROM emberwand.history('Main_Channel', 0, 9)"));
    ASSERT_EQ(history.count(), 1);
    EXPECT_EQ(history.text(0, 0), "bob");
    EXPECT_EQ(history.text(0, 1), "hello?");
}

}  // namespace
}  // namespace ew

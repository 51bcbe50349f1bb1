// A world made by an older release, started by this one's server/start.

#include "platform/contract/contract.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres.h"
#include "platform/hosted/postgres_store.h"
#include "platform/services/sign_in.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

using testing::HasSubstr;

/// The release before made this world: its schema, a player that its add_player created and some of everything.
class OlderWorld : public testing::Test {
protected:
    // The members are initialised first, so the server is running and both operator connections
    // exist before the body replaces the schema with the older one. The player has to be added
    // before the rows that belong to her.
    OlderWorld() {
        must(operators.query("DROP SCHEMA emberwand CASCADE"));
        server.runSql(HOSTED_FIXTURES "/schema_2.sql");
        // Uses the older schema's own add_player, so that the role gets just the memberships that
        // release gave it. It is passed a SCRAM verifier in place of the password.
        must(operators.query("SELECT emberwand.add_player('ann', $1)", {must(operators.scramVerifier("ann", "pw"))}));
        must(operators.query(R"(SELECT emberwand.import('{"UserData": {"ann": {"usernickname": "Ann", "xp": "7",
            "season2RealRanked": "3", "coins": "12", "day": "05-01"}}, "GameData": {"maintainance": "0"}}'))"));
        must(operators.query("INSERT INTO emberwand.runs VALUES ('ann', 1, 5)"));
        must(operators.query("SELECT emberwand.publish('Main_Channel', '¶[순위권 밖]Ann: 안녕¶ann')"));
        // Starts as a copy of the operator's sign-in, so only the user and password have to
        // change.
        annsSignIn.user = "ann";
        annsSignIn.password = "pw";
    }

    std::string stored(const Path& path) { return must(readNow(*console, path)).dump(); }

    // Declared first because the members below are initialised from it, which also makes it the
    // last to be destroyed, after the connections to it.
    ThrowawayServer server;
    postgres::Connection operators{{server.operatorSignIn()}};
    HostedSettings annsSignIn = server.operatorSignIn();
    const std::unique_ptr<World> console = openHostedWorld(server.operatorSignIn(), {.console = true});
};

TEST_F(OlderWorld, IsUpgradedInPlaceByStartAndKeepsEveryRow) {
    // Before the upgrade the game turns ann away with a message that the versions differ.
    const Result<Account> refused = openHostedWorld(annsSignIn)->signIn().signIn().get();
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error(), HasSubstr("버전이 다릅니다"));
    EXPECT_FALSE(checkSchema(server.operatorSignIn()));
    const std::string before = stored(Path());

    // The server goes down without an orderly stop, so the upgrade starts from whatever recovery
    // brings back.
    server.crash();
    server.restart();
    ASSERT_TRUE(checkSchema(server.operatorSignIn()));
    EXPECT_EQ(stored(Path()), before);
    // pg_has_role with two arguments asks about the current user, here the operator: is it a
    // member of ann's role?
    const auto kept =
        must(operators.query("SELECT (SELECT serial FROM emberwand.runs WHERE player = 'ann'),"
                             " (SELECT text FROM emberwand.messages), pg_has_role('ann', 'MEMBER')"));
    EXPECT_EQ(kept.text(0, 0), "5");
    EXPECT_EQ(kept.text(0, 1), "¶[순위권 밖]Ann: 안녕¶ann");
    // So the operator may end the sessions of a player whom the older release added.
    EXPECT_EQ(kept.text(0, 2), "t");

    // The game plays on it under this release's rules.
    const auto game = openHostedWorld(annsSignIn);
    EXPECT_EQ(must(game->signIn().signIn().get()).id, "ann");
    // The imported day is "05-01", so the condition holds and the reply is true.
    const Reply<bool> paid =
        game->database().setIf(Path("UserData/ann/day"), "05-01", {{Path("UserData/ann/day"), "05-02"}});
    game->database().endFrame();
    EXPECT_TRUE(must(paid.get()));
    setNow(*game, Path("UserData/ann/coins"), "13");
    PostgresStore store({annsSignIn});
    // The commit returns one refusal for its single write, because "1e9" is not plain digits. The
    // board below therefore still shows the imported 7.
    EXPECT_EQ(must(store.commit({{Write::Kind::Set, Path("UserData/ann/xp"), "1e9"}})).size(), 1U);
    ASSERT_TRUE(console->publishRankings());
    EXPECT_EQ(stored(Path("GameData/XpRankingNow")), R"("ann/Ann/7/1")");
    EXPECT_EQ(stored(Path("UserData/ann/coins")), R"("13")");
}

TEST_F(OlderWorld, OfAnUnknownSchemaIsNotStarted) {
    // Makes the world report schema version 9, which this release does not know.
    must(
        operators.query("CREATE OR REPLACE FUNCTION emberwand.sign_in(OUT player text, OUT schema_version int)"
                        " LANGUAGE sql AS $$ SELECT session_user::text, 9 $$"));
    server.crash();
    // The start has to fail loudly and must not go on with a schema it cannot upgrade.
    EXPECT_THROW(server.restart(), std::runtime_error);
    // Nor left running under the functions that it had.
    EXPECT_FALSE(readNow(*console, Path("UserData/ann/coins")));
}

}  // namespace
}  // namespace ew

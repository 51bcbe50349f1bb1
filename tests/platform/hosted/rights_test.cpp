// What the server allows a player who writes their own SQL.

#include <fmt/core.h>

#include <thread>

#include "platform/hosted/rights.h"

namespace ew {
namespace {

using testing::ContainsRegex;

TEST_F(Rights, ForbiddenStatementsAreRefused) {
    // The text is taken before the loop so that a statement which reported an error and still
    // changed something would show in the comparison at the end.
    const std::string before = stored();
    for (const char* statement : {
             "SELECT * FROM emberwand.nodes",
             "COPY emberwand.nodes TO STDOUT",
             "UPDATE emberwand.nodes SET value = '0'",
             "INSERT INTO emberwand.nodes VALUES ('/GameData/x', '1')",
             "DELETE FROM emberwand.nodes",
             "TRUNCATE emberwand.nodes",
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
             // What would outlive the statement: large objects, session locks, messages in the write-ahead log and
             // transaction ids of their own; and blocks of code, which write to the server's log.
             "SELECT lo_from_bytea(0, 'kept')",
             "SELECT lo_create(0)",
             "SELECT lo_creat(-1)",
             "SELECT lo_open(1, 131072)",
             "SELECT pg_advisory_lock(1)",
             "SELECT pg_try_advisory_lock(1, 2)",
             "SELECT pg_advisory_xact_lock_shared(1)",
             "SELECT pg_logical_emit_message(true, 'x', repeat('x', 1000))",
             "SELECT pg_logical_emit_message(false, 'x', '\\x00'::bytea)",
             "SELECT txid_current()",
             "SELECT pg_current_xact_id()",
             "DO 'BEGIN RAISE LOG ''spam''; END'",
             "CREATE FUNCTION emberwand.spam() RETURNS int LANGUAGE sql RETURN 1",
             "SET log_min_messages = debug5",
             "SET temp_file_limit = -1",
         }) {
        // The assertion ends the test at the first statement that succeeds, since its effect could
        // change how the later ones are answered. The pattern covers the two ways PostgreSQL words
        // a missing right, "permission denied" and "must be" or "must have", so a syntax error or
        // a missing object does not pass for a refusal.
        const auto outcome = ann.query(statement);
        ASSERT_FALSE(outcome) << statement;
        EXPECT_THAT(outcome.error(), ContainsRegex("permission denied|must (be|have)")) << statement;
    }
    // LOCK is accepted only inside a transaction block. Sent alone it would fail for that reason
    // and say nothing about rights.
    must(ann.query("BEGIN"));
    EXPECT_THAT(ann.query("LOCK emberwand.nodes").error(), ContainsRegex("permission denied"));
    // The refused LOCK leaves the transaction aborted, and the session would reject further
    // statements until it is rolled back.
    must(ann.query("ROLLBACK"));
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
    // Only the default passes. The test above has "2" refused for this same missing userban and 1
    // for this same missing rank.
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/ban/userban", "0"])"), "");
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/_Season2RealNowRanking", 0])"), "");
    // The new userban joins the chatban that was already there. The ban is kept as the string "0",
    // while the rank below is the number 0, so the expected dump has no quotes.
    EXPECT_EQ(stored(Path("UserData/ann/ban")), R"({"chatban":"1","userban":"0"})");
    EXPECT_EQ(stored(Path("UserData/ann/_Season2RealNowRanking")), "0");
}

TEST_F(Rights, APlayerMarksTheSeasonRewardOnceAndForGood) {
    // The mark must be the plain number 1. A node in its place is refused even while the mark is
    // still missing.
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/_Season1RealReward", {"paid": 1}])"), "forbidden");
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/_Season1RealReward", 1])"), "");
    // Read after the mark is set, so the final comparison also proves that the mark itself
    // survived.
    const std::string before = stored(Path("UserData/ann"));
    // These try to clear the mark, change its value or type, write beneath it, or reach it with
    // another kind of write. The last one replaces the parent node without naming the mark, which
    // would remove it just as a null would.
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
    // ElementsAre allows no further keys, so a third branch that became readable from the root
    // would fail here.
    EXPECT_THAT(seen.keys(), testing::ElementsAre("GameData", "UserData"));
    EXPECT_THAT((seen / "UserData").keys(), testing::ElementsAre("ann", "bob"));
    // Ann's own node comes back whole, equal to what is stored for her.
    EXPECT_EQ((seen / "UserData/ann").dump(), stored(Path("UserData/ann")));
    // The dumps are compared as a whole, so a field of bob's that newly becomes readable fails the
    // test just as a missing one does. A field added to the card has to be added here too.
    EXPECT_EQ((seen / "UserData/bob").dump(), tree(R"({
        "usernickname": "Bob", "season2RealRanked": "5", "xp": "6", "bestmap": "Forest1Round1", "UserPromote": 2,
        "getnowequip": "rareRod", "skin": {"nowSkin": "No"}, "equipment": {"rareRod": {"UPGRADE": "3"}}})")
                                                  .dump());
    // Nor is a right guess confirmed.
    EXPECT_EQ(must(store.findChild(Path("UserData"), "dup", "secret")), std::nullopt);
    // The claim is accepted. An answer of "taken", which a nickname in use gets, would tell ann
    // that another player holds this value.
    EXPECT_EQ(refusalOf(R"(["unique", "/UserData/ann/dup", "secret"])"), "");
}

TEST_F(Rights, TheServerStampsLimitsAndBansTheChat) {
    // The function answers with a boolean, which arrives as the text "t" or "f". A line that is
    // turned down is therefore a successful query whose value is "f".
    const char* say = "SELECT emberwand.publish('Main_Channel', $1)";
    EXPECT_EQ(must(ann.query(say, {"¶[순위권 밖]Ann: banned from the chat¶ann"})).text(0, 0), "f");
    // This replaces the whole ban node, so the chatban is gone and the next refusal can come only
    // from the suspension.
    setNow(*console, Path("UserData/ann/ban"), tree(R"({"userban": "1"})"));
    EXPECT_EQ(must(ann.query(say, {"¶[순위권 밖]Ann: suspended¶ann"})).text(0, 0), "f");

    postgres::Connection bob({bobsSignIn});
    // The message alone has the longest length, and the rank, name and id around it take the line
    // beyond that. Here the query itself fails instead of answering "f".
    EXPECT_FALSE(bob.query(say, {"¶[순위권 밖]Bob: " + std::string(Chat::kLongestMessage, 'x') + "¶bob"}));
    // Bob may take on the role that players share. The line he then sends is still stored under
    // "bob", so the sender does not follow the role that is set.
    must(bob.query("SET ROLE emberwand_player"));
    // The byte \xea begins a three-byte UTF-8 character that is never completed. It comes back
    // from the history as a question mark, and the rest of the line is kept.
    must(bob.query(say, {"¶[순위권 밖]Bob: hello\xea¶bob"}));
    const auto history = must(ann.query("SELECT sender, text FROM emberwand.history('Main_Channel', 0, 9)"));
    // One row means that neither of ann's lines nor bob's overlong one was stored.
    ASSERT_EQ(history.count(), 1);
    EXPECT_EQ(history.text(0, 0), "bob");
    EXPECT_EQ(history.text(0, 1), "¶[순위권 밖]Bob: hello?¶bob");
}

TEST_F(Rights, AChatLineNamesItsTrueSenderAndOnlyOperatorsAnnounce) {
    const char* say = "SELECT emberwand.publish('Main_Channel', $1)";
    // The stored rank differs from the first place that the lines below claim, so the history
    // shows which of the two was used.
    setNow(*console, Path("UserData/bob/_Season2RealNowRanking"), 3);
    postgres::Connection bob({bobsSignIn});
    // A player's line has the form ¶[rank]name: text¶id. The entries break one part at a time:
    // another player's name or id, a second ¶, a line break, a space before the colon, a longer
    // name that begins with Bob, an [earn] tag, or no frame at all.
    for (const char* line : {
             "¶ [earn]모두에게 루비를!",
             "¶[1위]Ann: hi¶bob",
             "¶[1위]Bob: hi¶ann",
             "¶[1위]Bob: hi¶ann¶bob",
             "¶[1위]Bob: [earn]hi¶bob",
             "¶[1위]Bob: hi\n¶bob",
             "¶[1위]Bob : hi¶bob",
             "¶[1위]Bobby: hi¶bob",
             "¶[1¶위]Bob: hi¶bob",
             "¶[1위]Bob¶bob",
             "¶[1위]Bob: 안녕 ¶ 아님¶bob",
             "hi",
         }) {
        EXPECT_EQ(must(bob.query(say, {line})).text(0, 0), "f") << line;
    }
    // The rank that the game knew is replaced by the stored one.
    EXPECT_EQ(must(bob.query(say, {"¶[1위]Bob: 안녕¶bob"})).text(0, 0), "t");
    // A line that claims no rank is corrected as well: it is stored with [3위], like the one that
    // claimed first place.
    EXPECT_EQ(must(bob.query(say, {"¶[순위권 밖]Bob: 또 안녕¶bob"})).text(0, 0), "t");

    postgres::Connection operators({server.operatorSignIn()});
    // The same form, ¶ followed by [earn], was the first line refused to bob. Here the session's
    // sign-in alone makes the difference.
    EXPECT_EQ(must(operators.query(say, {"¶ [earn]점검 안내"})).text(0, 0), "t");
    // Ordering by sender and then number puts bob's two lines first, in the order he sent them,
    // and the operator's after them. The checks by row below rely on this.
    const auto history =
        must(ann.query("SELECT sender, text FROM emberwand.history('Main_Channel', 0, 9) ORDER BY sender, number"));
    // Only the three accepted lines are there, so none of the refused ones left a row.
    ASSERT_EQ(history.count(), 3);
    EXPECT_EQ(history.text(0, 1), "¶[3위]Bob: 안녕¶bob");
    EXPECT_EQ(history.text(1, 1), "¶[3위]Bob: 또 안녕¶bob");
    EXPECT_EQ(history.text(2, 0), server.operatorSignIn().user);
    EXPECT_EQ(history.text(2, 1), "¶ [earn]점검 안내");
}

TEST_F(Rights, ANicknameKeepsTheGamesRulesAndStaysOnceSet) {
    // A nickname cannot be changed by its player once it is set, so the operator clears ann's
    // first. Otherwise each claim would be refused for that reason and the rules for names would
    // go untested.
    setNow(*console, Path("UserData/ann/usernickname"), Snapshot());
    // Dumping the name through Snapshot quotes and escapes it. The line break in "Bo\nb" would
    // otherwise make the write invalid JSON.
    const auto claim = [&](const std::string& name) {
        return refusalOf(fmt::format(R"(["unique", "/UserData/ann/usernickname", {}])", Snapshot(name).dump()));
    };
    // Several of these pass for another name to the eye: one hides a zero-width space, one begins
    // with a Cyrillic letter and one with a full-width B. The long Korean name has 13 syllables,
    // one more than the name accepted below.
    for (const std::string& name :
         std::vector<std::string>{"운영자", "GM", "test", "", "Bob ", "Bo\u200bb", "Вob", "Ｂob", "Bo\nb", "ab1",
                                  "ㅂㅂ", "가나다라마바사아자차카타파", std::string(3000, 'a')}) {
        EXPECT_EQ(claim(name), "forbidden") << name;
    }
    // A nickname has to be a string; a number is refused before any question of who holds it.
    EXPECT_EQ(refusalOf(R"(["unique", "/UserData/ann/usernickname", 7])"), "forbidden");
    // "Bob" keeps the rules but belongs to bob, so the answer is "taken" and not "forbidden".
    EXPECT_EQ(claim("Bob"), "taken");
    EXPECT_EQ(claim("가나다라마바사아자차카타"), "");
    // Claiming the name one already holds succeeds, so a claim that is sent twice does no harm.
    EXPECT_EQ(claim("가나다라마바사아자차카타"), "");
    const std::string before = stored(Path("UserData/ann"));
    // The last write replaces ann's whole node and leaves the nickname out, which would clear it
    // without naming its path.
    for (const char* write : {
             R"("unique", "/UserData/ann/usernickname", "Gm")",
             R"("set", "/UserData/ann/usernickname", "Gm")",
             R"("set", "/UserData/ann/usernickname", null)",
             R"("remove", "/UserData/ann/usernickname", "가나다라마바사아자차카타", 0, "&")",
             R"("set", "/UserData/ann", {"coins": "1", "ban": {"chatban": "1"}, "_xpNowRanking": 9})",
         }) {
        EXPECT_EQ(refusalOf(fmt::format("[{}]", write)), "forbidden") << write;
    }
    EXPECT_EQ(stored(Path("UserData/ann")), before);
}

TEST_F(Rights, ASuspendedPlayerWritesNothingAndStandsOnNoBoard) {
    // Ann's scores of 99 are above bob's 6 and 5, and her stored rank is 1. If the suspension were
    // ignored, she would lead both boards.
    setNow(*console, Path("UserData/ann"), tree(R"({"usernickname": "Ann", "xp": "99", "season2RealRanked": "99",
                                                    "_xpNowRanking": 1, "ban": {"userban": "1"}})"));
    const std::string before = stored(Path("UserData/ann"));
    // Four entries bring three answers, because the guard gets none of its own. The three writes
    // are refused together, and the claim of "Bob" is answered "forbidden" and not "taken".
    EXPECT_THAT(refusalsOf(R"([["set", "/UserData/ann/season2RealRanked", "999999999999", 1],
                               ["guard", "/UserData/ann/dup", "CODE"],
                               ["set", "/UserData/ann/coins", "1", 2],
                               ["set", "/UserData/ann/usernickname", "Bob", 3]])"),
                testing::ElementsAre("forbidden", "forbidden", "forbidden"));
    EXPECT_EQ(stored(Path("UserData/ann")), before);

    ASSERT_TRUE(console->publishRankings());
    // An entry reads id/nickname/score/UserPromote. For bob that is his xp of 6 and his
    // UserPromote of 2; the season board has his season score of 5 in the same place.
    EXPECT_EQ(stored(Path("GameData/XpRankingNow")), R"("bob/Bob/6/2")");
    EXPECT_EQ(stored(Path("GameData/Season2RealRankNow")), R"("bob/Bob/5/2")");
    // Publishing also resets the rank of a player who is left off the board, here from 1 to 0.
    EXPECT_EQ(stored(Path("UserData/ann/_xpNowRanking")), "0");
}

TEST_F(Rights, NoScoreOrCommitIsLargerThanTheBoardsAndTheServerTake) {
    const std::string before = stored(Path("UserData/ann"));
    const std::string longest(100, '9');
    // The first entry appends a ninth to the 100 nines, one digit too many. The last hides a bad
    // score inside a write of the whole node, so checking only the path that is written would miss
    // it.
    for (const std::string& write : std::vector<std::string>{
             R"("set", "/UserData/ann/xp", ")" + longest + R"(9")",
             R"("set", "/UserData/ann/xp", "-1")",
             R"("set", "/UserData/ann/xp", 1.5)",
             R"("set", "/UserData/ann/xp", {"below": "1"})",
             R"("set", "/UserData/ann", {"usernickname": "Ann", "coins": "1", "ban": {"chatban": "1"},
                                         "_xpNowRanking": 9, "season2RealRanked": "x"})",
         }) {
        EXPECT_EQ(refusalOf(fmt::format("[{}]", write)), "forbidden") << write;
        EXPECT_EQ(refusalOf(fmt::format(R"(["set", "/UserData/ann/coins", "1"], [{}])", write)), "forbidden") << write;
    }
    // 1 << 20 is 1,048,576 characters, and the commit carries the value five times, which makes
    // 5,242,880 without the paths.
    const std::string bulky(1 << 20, 'x');
    const std::string commit = fmt::format(R"([["set", "/UserData/ann/a", "{0}"], ["set", "/UserData/ann/b", "{0}"],
                                              ["set", "/UserData/ann/c", "{0}"], ["set", "/UserData/ann/d", "{0}"],
                                              ["set", "/UserData/ann/e", "{0}"]])",
                                           bulky);
    EXPECT_THAT(refusalsOf(commit), testing::Each("forbidden"));
    EXPECT_EQ(stored(Path("UserData/ann")), before);

    // Exactly 100 digits pass, which with the refusal of 101 above fixes the limit from both
    // sides. A score may also be a JSON number, as long as it is whole: 5 passes where 1.5 did
    // not.
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/xp", ")" + longest + R"("])"), "");
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/season2RealRanked", 5])"), "");
}

TEST_F(Rights, APlayersOpenTransactionHoldsOffNoOperator) {
    using namespace std::chrono_literals;
    // The whole node written below must repeat this 4. A different rank there would be refused and
    // would not test a write that keeps it.
    setNow(*console, Path("UserData/ann/_Season2RealNowRanking"), 4);
    // Refused writes to the ban and a rank, a whole node that keeps them, and a ban created with its default; then it
    // waits, with every lock that these took.
    postgres::Connection holder({.server = annsSignIn, .patience = 60s});
    // Written by the thread and read only after the join, so it needs no lock. The initial failure
    // stands in until the query returns.
    Result<postgres::Rows> held = Failure{"not run"};
    std::thread holding([&] {
        must(holder.query("BEGIN"));
        // Inside the open transaction the locks that these writes take last until it ends, so they
        // are still held during the sleep.
        must(holder.query(R"(SELECT FROM emberwand.commit(2, 0, '[
            ["remove", "/UserData/ann/ban/chatban", "1", 0, "&"],
            ["append", "/UserData/ann/_Season2RealNowRanking", "1", 0, "&"],
            ["set", "/UserData/ann", {"usernickname": "Ann", "coins": "2", "ban": {"chatban": "1"},
                                      "_xpNowRanking": 9, "_Season2RealNowRanking": 4}],
            ["set", "/UserData/ann/ban/userban", "0"]]'))"));
        held = holder.query("SELECT pg_sleep(40)");
    });
    postgres::Connection operators({server.operatorSignIn()});
    // Seeing ann's session in pg_sleep proves that the commit before it has run and its locks are
    // in place. Checking sooner could pass before there was anything to wait for.
    const auto waiting = [&] {
        return must(operators.query("SELECT FROM pg_stat_activity WHERE usename = 'ann' AND wait_event = 'PgSleep'"))
                   .count() == 1;
    };
    // At most 100 tries of 50 ms, so about five seconds.
    for (int tries = 0; !waiting() && tries < 100; ++tries) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(waiting());

    // NOWAIT fails at once if another transaction has locked one of these rows. Success shows that
    // neither the refused writes nor the values rewritten unchanged left a lock on them.
    EXPECT_TRUE(operators.query(R"(SELECT FROM emberwand.nodes WHERE path IN ('/UserData/ann/ban/chatban',
        '/UserData/ann/_xpNowRanking', '/UserData/ann/_Season2RealNowRanking', '/UserData/ann/usernickname')
        FOR UPDATE NOWAIT)"));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(console->publishRankings());
    // The player's open transaction has created this same path and not committed it. A plain
    // insert of the same key would wait for that transaction to end, up to the 40 seconds of the
    // sleep.
    setNow(*console, Path("UserData/ann/ban/userban"), "1");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    holding.join();
    // The sleep did not run to its end, and the transaction was undone with it: the coins below
    // are still "1" and not the "2" it wrote, and userban is the operator's "1" and not the
    // player's "0".
    EXPECT_FALSE(held);
    EXPECT_EQ(stored(Path("UserData/ann/ban")), R"({"chatban":"1","userban":"1"})");
    EXPECT_EQ(stored(Path("UserData/ann/_xpNowRanking")), "0");
    EXPECT_EQ(stored(Path("UserData/ann/coins")), R"("1")");
}

}  // namespace
}  // namespace ew

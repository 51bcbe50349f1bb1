/*
 * Runs hosted worlds against throwaway PostgreSQL servers, first through the shared database and
 * chat contracts, then through refused sign-ins, crashes, repeated commits, lost answers and
 * values that the server cannot hold. The operator's console arranges data and reads back what was
 * stored, while ann's sign-in opens the world, store or connection under test. Where an answer is
 * lost, a proxy cuts it, the console changes the data over its own direct connection, and the
 * queue then sends the same commit again.
 */
#include "platform/hosted/hosted_world.h"

#include <csignal>
#include <map>

#include "platform/contract/contract.h"
#include "platform/engine/log.h"
#include "platform/hosted/postgres_store.h"
#include "platform/services/queued_database.h"
#include "platform/services/sign_in.h"
#include "support/cut_proxy.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// Gives the contract suites their worlds. Worlds opened from one site share its server, so they
// see each other's data. The players are registered up front because open() only looks them up.
class HostedSite final : public WorldSite {
public:
    static std::unique_ptr<WorldSite> make() { return std::make_unique<HostedSite>(); }

    HostedSite() {
        for (const char* id : {"ann", "bob", "cy"}) players_[id] = server_.addPlayer(id);
    }

    Result<std::unique_ptr<World>> open(const WorldOptions& options) override {
        // An id other than the three registered ones makes at() throw std::out_of_range.
        return openHostedWorld(options.console ? server_.operatorSignIn() : players_.at(options.player), options);
    }

private:
    ThrowawayServer server_;
    std::map<std::string, HostedSettings> players_;
};

INSTANTIATE_TEST_SUITE_P(Hosted, DatabaseContract, testing::Values(&HostedSite::make));
INSTANTIATE_TEST_SUITE_P(Hosted, ChatContract, testing::Values(&HostedSite::make));

class HostedWorld : public testing::Test {
protected:
    // The result is JSON, so a stored string keeps its quotes: 7 saved as text comes back as "7"
    // with them.
    std::string stored(const Path& path) { return must(readNow(*console, path)).dump(); }

    const Path ann{"UserData/ann"};
    // Declared before the sign-in and the console, which are initialised from it; being destroyed
    // in reverse order, the console goes before its server.
    ThrowawayServer server;
    const HostedSettings annsSignIn = server.addPlayer("ann");
    const std::unique_ptr<World> console = openHostedWorld(server.operatorSignIn(), {.console = true});
};

TEST_F(HostedWorld, ARefusedSignInSaysWhyAndNeverThePassword) {
    const struct {
        void (*spoil)(HostedSettings&);
        const char* expected;
    } cases[] = {
        {[](HostedSettings& s) { s.password += "x"; }, "비밀번호"},
        {[](HostedSettings& s) { s.password = ""; }, "비밀번호"},
        {[](HostedSettings& s) { s.user = "nobody"; }, "비밀번호"},
        {[](HostedSettings& s) { s.database = "postgres"; }, "거부"},
        {[](HostedSettings& s) { s.port = 1; }, "연결할 수 없습니다"},
        // This reaches the same server, which has no certificate, by an address that is not loopback's.
        {[](HostedSettings& s) { s.host = "0.0.0.0"; }, "인증서"},
    };
    std::string logged;
    const log::Listener listener([&](const log::Line& line) { logged += line.text; });
    for (const auto& [spoil, expected] : cases) {
        // A fresh copy for each case, so that one spoiled field does not carry over into the next.
        HostedSettings signIn = annsSignIn;
        spoil(signIn);
        // The temporary world lives until the end of this statement, so get() has to be called
        // within it.
        const Result<Account> account = openHostedWorld(signIn)->signIn().signIn().get();
        ASSERT_FALSE(account) << expected;
        EXPECT_THAT(account.error(), HasSubstr(expected));
    }
    // The first case signs in with the real password plus "x", so logging even that wrong one
    // would be caught here.
    EXPECT_THAT(logged, Not(HasSubstr(annsSignIn.password)));
}

TEST_F(HostedWorld, OnlyTheOperatorAddsPlayersAndAnIdIsOnlyData) {
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(server.operatorFile()).permissions(), perms::owner_read | perms::owner_write);
    EXPECT_FALSE(openHostedWorld(annsSignIn)->addPlayer("bob"));
    // In turn: an id already taken, one with the path separator, an empty one, and one a byte
    // longer than the 63 that PostgreSQL keeps of a name.
    for (const std::string& id : {std::string("ann"), std::string("a/b"), std::string(), std::string(64, 'x')}) {
        EXPECT_FALSE(console->addPlayer(id)) << id;
    }
    // Pasted unescaped into a statement, the quote would end the name and the rest would be read
    // as SQL.
    const std::string id = "마법사\" SUPERUSER; --'%";
    const HostedSettings signIn = must(console->addPlayer(id));
    EXPECT_NE(signIn.password, annsSignIn.password);
    const auto world = openHostedWorld(signIn);
    EXPECT_EQ(must(world->signIn().signIn().get()).id, id);
    setNow(*world, Path("UserData").child(id) / "coins", "1");
}

TEST_F(HostedWorld, ACrashedServerLosesNoCommitAndGetsTheLaterOnesInOrder) {
    const auto world = openHostedWorld(annsSignIn);
    Database& database = world->database();
    database.claim(ann / "dup", "CODE");
    setNow(*world, ann / "rubys", "7");
    EXPECT_EQ(stored(ann / "rubys"), R"("7")");

    server.crash();
    // These writes wait in the queue while the server is down. The list shows both order and
    // repeats, since a lost, doubled or swapped entry would change "a/b/c"; the coins show only
    // that the last value won.
    for (const char* entry : {"a", "b", "c"}) {
        database.appendEntry(ann / "list", '/', entry);
        database.set(ann / "coins", entry);
        EXPECT_FALSE(readNow(*world, ann));
    }
    server.restart();
    EXPECT_TRUE(database.flush(5s));
    // The console's connection died while it was idle, which must not cost it a read.
    EXPECT_EQ(stored(ann), R"({"coins":"c","dup":"CODE","list":"a/b/c","rubys":"7"})");
}

TEST_F(HostedWorld, ACommitSentAgainIsAppliedOnce) {
    // The bare store, without a queue, lets the test choose exactly what is sent twice.
    PostgresStore store({annsSignIn});
    std::vector<Write> writes = {{Write::Kind::Set, ann / "dup", "OLDER", 0, 1},
                                 {Write::Kind::Guard, ann / "dup", "OLDER"},
                                 {Write::Kind::AppendEntry, ann / "list", "a", '/', 2}};
    must(store.commit(writes));
    // The second commit repeats the writes numbered 1 and 2 and adds number 3, so only "b" may be
    // new: "a/b", not "a/a/b".
    writes.push_back({Write::Kind::AppendEntry, ann / "list", "b", '/', 3});
    must(store.commit(writes));
    setNow(*console, ann / "dup", "NEWER");
    // All three have been applied by now, so this must succeed without putting "OLDER" back,
    // although the guard no longer matches the stored "NEWER".
    must(store.commit(writes));
    EXPECT_EQ(stored(ann), R"({"dup":"NEWER","list":"a/b"})");
}

// The server stores a commit and the line drops before its answer arrives, so the game sends it again. What stands at
// the day by then is no test of the first application: the paying device's own write made it the new day, and in the
// second case an operator has put the expected day back.
TEST_F(HostedWorld, AConditionalWriteWhoseAnswerIsLostIsAnsweredAsItWasFirstApplied) {
    // In the first case 05-01 matches, so the tickets become 3, though a second comparison would
    // meet 05-02 and fail. In the second, 04-30 does not match and the tickets stay 9, though a
    // second comparison would find 05-01 and pay.
    const struct {
        const char* dayBefore;
        const char* dayWhileCut;
        bool paid;
        const char* tickets;
    } cases[] = {
        {"05-01", "05-02", true, "3"},
        {"04-30", "05-01", false, "9"},
    };
    CutProxy proxy(server.operatorSignIn().port);
    HostedSettings throughProxy = annsSignIn;
    throughProxy.port = proxy.port();
    for (const auto& [dayBefore, dayWhileCut, paid, tickets] : cases) {
        setNow(*console, ann, tree(fmt::format(R"({{"day":"{}","tickets":"9"}})", dayBefore)));
        QueuedDatabase database(std::make_unique<PostgresStore>(postgres::Route{throughProxy}));
        // Flushed before the cut is armed, so that the answer lost is the conditional write's and
        // not this one's.
        database.set(ann / "coins", "1");
        ASSERT_TRUE(database.flush(5s));

        proxy.cutNextAnswer();
        const Reply<bool> answer =
            database.setIf(ann / "day", "05-01", {{ann / "day", "05-02"}, {ann / "tickets", "3"}});
        // Not flush(), which would wait here for an answer that cannot come before the proxy
        // reopens.
        database.endFrame();
        // The change below must fall between the two sendings: after the cut, when the server has
        // already decided, and before reopen() lets the commit through again.
        ASSERT_TRUE(proxy.awaitCut());
        setNow(*console, ann / "day", dayWhileCut);
        proxy.reopen();

        ASSERT_TRUE(database.flush(10s));
        const Result<bool> made = answer.get();
        ASSERT_TRUE(made) << made.error();
        EXPECT_EQ(*made, paid) << dayBefore;
        EXPECT_EQ(stored(ann / "tickets"), fmt::format(R"("{}")", tickets)) << dayBefore;
    }
}

// The same, for a commit that the world refused whole. By the time it is sent again the refusal would not stand: the
// other device's code has gone, or the suspension has been lifted. Nothing was kept, and the game must say so.
TEST_F(HostedWorld, ARefusedCommitWhoseAnswerIsLostIsRefusedAgainAsItWasFirst) {
    const struct {
        // Only labels a failing case; the text is not compared with the server's answer.
        const char* refusal;
        const char* key;
        const char* whileRefused;
        const char* whileCut;
    } cases[] = {
        {"superseded", "dup", "THEIRS", "MINE"},
        {"suspended", "ban/userban", "1", "0"},
    };
    CutProxy proxy(server.operatorSignIn().port);
    HostedSettings throughProxy = annsSignIn;
    throughProxy.port = proxy.port();
    for (const auto& [refusal, key, whileRefused, whileCut] : cases) {
        setNow(*console, ann, tree(R"({"coins": "1", "dup": "MINE"})"));
        QueuedDatabase database(std::make_unique<PostgresStore>(postgres::Route{throughProxy}));
        // The claim ties later commits to this code, which is why "THEIRS" in its place gets the
        // next one refused.
        database.claim(ann / "dup", "MINE");
        database.set(ann / "coins", "2");
        ASSERT_TRUE(database.flush(5s));
        setNow(*console, ann / key, whileRefused);

        proxy.cutNextAnswer();
        database.set(ann / "coins", "3");
        database.endFrame();
        ASSERT_TRUE(proxy.awaitCut());
        setNow(*console, ann / key, whileCut);
        proxy.reopen();

        EXPECT_FALSE(database.flush(10s)) << refusal;
        // Coins stay at the 2 flushed earlier; a 3 would mean that the repeat was judged afresh.
        EXPECT_EQ(stored(ann / "coins"), R"("2")") << refusal;
    }
}

TEST_F(HostedWorld, ARequestToAFrozenServerFails) {
    postgres::Connection connection({.server = annsSignIn, .patience = 2s});
    const auto backend = static_cast<pid_t>(must(connection.query("SELECT pg_backend_pid()")).number(0, 0));
    // A stopped process keeps its socket open, so the client meets silence rather than a closed
    // connection, and only its 2 s patience ends the wait.
    ASSERT_EQ(kill(backend, SIGSTOP), 0);
    const auto unanswered = connection.query("SELECT 1");
    // Comes before the assertions, since a failed ASSERT returns at once and would leave the
    // process stopped.
    kill(backend, SIGCONT);
    ASSERT_FALSE(unanswered);
    EXPECT_THAT(unanswered.error(), HasSubstr("does not answer"));
}

TEST_F(HostedWorld, WhatTheServerCannotHoldBlocksNoLaterCommit) {
    const auto world = openHostedWorld(annsSignIn);
    std::string endless;
    // The product wraps at 32 bits, 2654435761 being followed by 1013904226, so the digits offer
    // compression little to shorten.
    for (unsigned i = 1; endless.size() < 20'000; ++i) endless += std::to_string(i * 2'654'435'761U);
    world->database().set(ann / "usernickname", endless);
    EXPECT_FALSE(world->database().flush(5s));
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after "a". That byte comes back as U+FFFD, while the typed backslash and u0000 remain
    // ordinary characters.
    setNow(*world, ann / "text", std::string("a\0b\\u0000", 9));
    EXPECT_EQ(stored(ann), "{\"text\":\"a\uFFFDb\\\\u0000\"}");
}

}  // namespace
}  // namespace ew

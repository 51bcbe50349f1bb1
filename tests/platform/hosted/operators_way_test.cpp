// No player keeps an operator waiting or out, however the player connects, and a player's limits stay on.

#include <fmt/core.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <thread>

#include "platform/contract/contract.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class OperatorsWay : public testing::Test {
protected:
    ~OperatorsWay() override {
        stopping = true;
        *held.closingTime = Clock::now();
        for (std::thread& session : sessions) session.join();
    }

    /// A player's session that runs `statements` one by one, each answer awaited, and stays in the last one.
    std::thread session(const HostedSettings& player, std::vector<std::string> statements) const {
        postgres::Route route = held;
        route.server = player;
        return std::thread([route, statements = std::move(statements)] {
            postgres::Connection session(route);
            for (const std::string& statement : statements) {
                if (!session.query(statement.c_str())) return;
            }
        });
    }

    /// Every 0.3 s a new session of `player`, with the server's own time limits lifted, commits `writes` in a
    /// transaction that it leaves open, as a player who connects again whenever the operator ends the last one.
    void holdAgainAndAgain(const HostedSettings& player, const std::string& writes) {
        sessions.emplace_back([this, player, writes] {
            std::vector<std::thread> opened;
            while (!stopping) {
                opened.push_back(session(player, {"SET idle_in_transaction_session_timeout = 0",
                                                  "SET statement_timeout = 0", "BEGIN",
                                                  fmt::format("SELECT FROM emberwand.commit(7, 0, '{}')", writes),
                                                  "SELECT pg_sleep(60)"}));
                std::this_thread::sleep_for(300ms);
            }
            for (std::thread& one : opened) one.join();
        });
    }

    /// How long the console takes to store `value` at `path`; it fails the test if the write fails.
    Clock::duration timeToSet(const Path& path, Snapshot value) {
        const auto start = Clock::now();
        console->database().set(path, std::move(value));
        EXPECT_TRUE(console->database().flush(40s));
        return Clock::now() - start;
    }

    std::string stored(const Path& path) { return must(readNow(*console, path)).dump(); }

    ThrowawayServer server;
    const std::unique_ptr<World> console = openHostedWorld(server.operatorSignIn(), {.console = true});
    /// Shared by the sessions, so that the end of the test ends their waits.
    postgres::Route held{.patience = 70s};
    std::atomic<bool> stopping = false;
    /// Only this thread adds to it, before `stopping`.
    std::vector<std::thread> sessions;
};

TEST_F(OperatorsWay, APlayerWhoConnectsAgainAndAgainHoldsOffNeitherABanNorTheRankings) {
    const HostedSettings ann = server.addPlayer("ann");
    setNow(*console, Path("UserData/ann"), tree(R"({"usernickname": "Ann", "xp": "7", "season2RealRanked": "8"})"));
    // The ban and the ranks are missing, and a player may create them with their defaults.
    holdAgainAndAgain(ann, R"([["set", "/UserData/ann/ban/userban", "0"], ["set", "/UserData/ann/_xpNowRanking", 0],
                               ["set", "/UserData/ann/_Season2RealNowRanking", 0]])");
    std::this_thread::sleep_for(1500ms);

    auto start = Clock::now();
    const Result<> published = console->publishRankings();
    ASSERT_TRUE(published) << published.error();
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(stored(Path("UserData/ann/_xpNowRanking")), "1");
    EXPECT_LT(timeToSet(Path("UserData/ann/ban/userban"), "1"), 5s);
    EXPECT_EQ(stored(Path("UserData/ann/ban/userban")), R"("1")");
}

TEST_F(OperatorsWay, ANicknameBeingClaimedEndsOnlyItsClaimant) {
    const HostedSettings ann = server.addPlayer("ann");
    const HostedSettings bob = server.addPlayer("bob");
    setNow(*console, Path("UserData/bob/coins"), "1");
    sessions.push_back(session(
        ann, {"SET statement_timeout = 0", "BEGIN",
              R"(SELECT FROM emberwand.commit(7, 0, '[["unique", "/UserData/ann/usernickname", "Target"]]'))",
              "SELECT pg_sleep(60)"}));
    // Bob is in a transaction too, which holds nothing in the way.
    postgres::Connection bobs({.server = bob, .patience = 10s});
    std::thread busy([&] { EXPECT_TRUE(bobs.query("SELECT pg_sleep(3.5)")); });
    postgres::Connection watcher({server.operatorSignIn()});
    for (int tries = 0; tries < 100; ++tries) {
        if (must(watcher.query("SELECT FROM pg_stat_activity WHERE wait_event = 'PgSleep'")).count() == 2) break;
        std::this_thread::sleep_for(50ms);
    }

    EXPECT_LT(timeToSet(Path("UserData/bob/usernickname"), "Target"), 3s);
    busy.join();
    EXPECT_EQ(stored(Path("UserData/bob/usernickname")), R"("Target")");
    EXPECT_EQ(stored(Path("UserData/ann")), "null");
    EXPECT_EQ(must(watcher.query("SELECT FROM pg_stat_activity WHERE usename = 'ann'")).count(), 0);
}

// Each player's devices keep transactions open, one after another, on more connections than a player is given.
TEST_F(OperatorsWay, TheOperatorGetsInAndActsHoweverManyPlayersHoldAllTheyMay) {
    constexpr int kPlayers = 70;
    constexpr int kConnections = 6;
    std::vector<HostedSettings> players;
    for (int player = 0; player < kPlayers; ++player) players.push_back(server.addPlayer(fmt::format("p{}", player)));
    for (const HostedSettings& player : players) {
        for (int connection = 0; connection < kConnections; ++connection) {
            sessions.emplace_back([this, player] {
                postgres::Connection held({player, 1s});
                while (!stopping) {
                    if (!held.query("BEGIN")) continue;
                    while (!stopping && held.run("SELECT pg_sleep(0.5)")) {
                    }
                }
            });
        }
    }
    postgres::Connection operators({server.operatorSignIn()});
    const auto playersServed = [&](const char* counted) {
        return must(operators.query(
                        fmt::format("SELECT {} FROM (SELECT count(*) FROM pg_stat_activity WHERE usename ~ '^p[0-9]+$' "
                                    "AND xact_start IS NOT NULL GROUP BY usename) c",
                                    counted)
                            .c_str()))
            .number(0, 0);
    };
    for (int tries = 0; tries < 200 && playersServed("sum(count)") < 250; ++tries) std::this_thread::sleep_for(50ms);
    ASSERT_GE(playersServed("sum(count)"), 250) << "the players hold all that the server gives them";

    const auto start = Clock::now();
    ASSERT_TRUE(console->publishRankings());
    EXPECT_LT(timeToSet(Path("UserData/p0/ban/userban"), "1"), 5s);
    EXPECT_LT(Clock::now() - start, 10s);
    EXPECT_LE(playersServed("max(count)"), 4) << "a player holds no more connections than two games use";
}

// Any process of the server that dies makes the server restart all the others, the watch's connection among them.
TEST_F(OperatorsWay, TheWatchOutlivesTheServersRestartAfterACrash) {
    const HostedSettings ann = server.addPlayer("ann");
    postgres::Connection crashing({ann});
    const auto backend = static_cast<pid_t>(must(crashing.query("SELECT pg_backend_pid()")).number(0, 0));
    ASSERT_EQ(kill(backend, SIGKILL), 0);
    postgres::Connection operators({server.operatorSignIn()});
    for (int tries = 0; tries < 100 && !operators.query("SELECT 1"); ++tries) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(operators.query("SELECT 1"));

    // Statements shorter than every limit, in one transaction that lasts 8 s unless it is ended.
    postgres::Connection session({.server = ann, .patience = 10s});
    for (int tries = 0; tries < 100 && !session.query("BEGIN"); ++tries) std::this_thread::sleep_for(100ms);
    int slept = 0;
    while (slept < 4 && session.run("SELECT pg_sleep(2)")) ++slept;
    EXPECT_EQ(slept, 3);
}

/// Whether the other side has closed the socket, reading past whatever it said first.
bool closedByPeer(int socket) {
    std::array<char, 256> said{};
    while (true) {
        const ssize_t read = recv(socket, said.data(), said.size(), MSG_DONTWAIT);
        if (read == 0) return true;
        if (read < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
}

// A player's sign-ins that then sit idle, and connections that never sign in, take the pooler's places only for a
// while; meanwhile another player saves and the operator bans the first.
TEST_F(OperatorsWay, IdleAndUnsignedConnectionsAreClosedWhileOthersPlayOn) {
    constexpr int kEach = 300;
    const HostedSettings ann = server.addPlayer("ann");
    const HostedSettings bob = server.addPlayer("bob");
    std::vector<std::unique_ptr<postgres::Connection>> signedIn;
    for (int connection = 0; connection < kEach; ++connection) {
        signedIn.push_back(std::make_unique<postgres::Connection>(postgres::Route{ann}));
        ASSERT_TRUE(signedIn.back()->query("SELECT 1"));
    }
    std::vector<int> unsigned_;
    for (int connection = 0; connection < kEach; ++connection) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(ann.port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ASSERT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        unsigned_.push_back(socket);
    }

    const auto bobs = openHostedWorld(bob);
    const auto start = Clock::now();
    for (int saved = 1; Clock::now() < start + 32s; ++saved) {
        bobs->database().set(Path("UserData/bob/coins"), std::to_string(saved));
        EXPECT_TRUE(bobs->database().flush(2s)) << saved;
        if (saved == 3) {
            EXPECT_LT(timeToSet(Path("UserData/ann/ban/userban"), "1"), 2s);
        }
        std::this_thread::sleep_for(1s);
    }
    EXPECT_EQ(std::ranges::count_if(unsigned_, closedByPeer), kEach);
    EXPECT_EQ(std::ranges::count_if(signedIn, [](auto& idle) { return !idle->run("SELECT 1"); }), kEach);
    for (const int socket : unsigned_) close(socket);
}

TEST_F(OperatorsWay, APlayerCannotLiftTheLimitsOfAStatementOrATransaction) {
    const HostedSettings ann = server.addPlayer("ann");
    postgres::Connection operators({server.operatorSignIn()});
    const auto annsSessions = [&] {
        return must(operators.query("SELECT FROM pg_stat_activity WHERE usename = 'ann'")).count();
    };
    for (const std::vector<std::string>& statements : {
             std::vector<std::string>{"SET statement_timeout = 0", "SELECT pg_sleep(30)"},
             std::vector<std::string>{"SET statement_timeout = 0", "SET idle_in_transaction_session_timeout = 0",
                                      "SELECT pg_sleep(0.5) FROM generate_series(1, 60)"},
             std::vector<std::string>{"SET idle_in_transaction_session_timeout = 0", "BEGIN", "SELECT 1"},
         }) {
        postgres::Connection session({.server = ann, .patience = 40s});
        const auto start = Clock::now();
        for (const std::string& statement : statements) {
            const bool ran = bool(session.query(statement.c_str()));
            if (&statement != &statements.back()) {
                ASSERT_TRUE(ran) << statement;
            }
        }
        std::this_thread::sleep_until(start + 9s);
        EXPECT_FALSE(session.run("SELECT 1")) << statements.back();
        EXPECT_EQ(annsSessions(), 0) << statements.back();
    }
}

}  // namespace
}  // namespace ew

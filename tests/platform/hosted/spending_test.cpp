// What one player's own SQL may spend of the server: a costly statement fails on its own, holds off neither the
// operators nor other players, keeps nothing once it has failed, and writes nothing to the server's log.

#include <fmt/core.h>

#include <filesystem>
#include <thread>

#include "platform/hosted/rights.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::ContainsRegex;

struct Costly {
    std::vector<std::string> before;
    std::string statement;
    std::string failure;
};

class Spending : public Rights {
protected:
    /// How long the operator's ban of ann and bob's save take.
    std::pair<Clock::duration, Clock::duration> banAndSave() {
        const auto start = Clock::now();
        setNow(*console, Path("UserData/ann/ban/userban"), "1");
        const auto banned = Clock::now();
        const auto saved =
            must(bob.query(R"(SELECT count(*) FROM emberwand.commit(1, 0, '[["set", "/UserData/bob/xp", "7"]]'))"));
        EXPECT_EQ(saved.text(0, 0), "0");
        const auto done = Clock::now();
        setNow(*console, Path("UserData/ann/ban/userban"), "0");
        return {banned - start, done - banned};
    }

    bool isBusy() {
        return must(operators.query("SELECT FROM pg_stat_activity WHERE usename = 'ann' AND state = 'active'"))
                   .count() > 0;
    }

    /// The size of the server's log, all of its files.
    std::uintmax_t logSize() const {
        std::uintmax_t size = 0;
        for (const auto& file : std::filesystem::directory_iterator(server.operatorFile().parent_path() / "data/log")) {
            size += file.file_size();
        }
        return size;
    }

    postgres::Connection bob{{bobsSignIn}};
    postgres::Connection operators{{server.operatorSignIn()}};
};

TEST_F(Spending, ACostlyStatementFailsAloneAndHoldsOffNobody) {
    must(operators.query("SELECT 1"));
    const std::string kept =
        "DECLARE kept CURSOR WITH HOLD FOR SELECT repeat('x', 1000) || i FROM generate_series(1, 1e6) i";
    for (const Costly& costly : {
             // Memory: a hash, a cursor kept past its transaction, settings of one's own.
             Costly{{"SET work_mem = '8GB'", "SET hash_mem_multiplier = 1000"},
                    "SELECT count(*) FROM (SELECT DISTINCT i FROM generate_series(1, 5e7) i) distinct_ones",
                    "out of memory"},
             Costly{{"SET work_mem = '8GB'", "BEGIN", kept}, "COMMIT", "out of memory"},
             Costly{{},
                    "SELECT count(set_config('spent.x' || i, repeat('x', 1000000), false)) FROM generate_series(1, "
                    "2000) i",
                    "out of memory"},
             // Temporary files: a sort, and a cursor kept past its transaction.
             Costly{{"SET work_mem = '64kB'"},
                    "SELECT count(*) FROM (SELECT repeat('x', 100) || i AS line FROM generate_series(1, 1e6) i"
                    " ORDER BY line) sorted",
                    "temp_file_limit"},
             Costly{{"SET work_mem = '64kB'", "BEGIN", kept}, "COMMIT", "temp_file_limit"},
         }) {
        postgres::Connection spender({.server = annsSignIn, .patience = 30s});
        for (const std::string& statement : costly.before) must(spender.query(statement.c_str()));
        Result<postgres::Rows> spent = Failure{"not run"};
        std::atomic<bool> done = false;
        std::thread spending([&] {
            spent = spender.query(costly.statement.c_str());
            done = true;
        });
        for (int tries = 0; !done && !isBusy() && tries < 100; ++tries) std::this_thread::sleep_for(10ms);
        const auto [ban, save] = banAndSave();
        spending.join();
        EXPECT_LT(ban, 2s) << costly.statement;
        EXPECT_LT(save, 2s) << costly.statement;
        ASSERT_FALSE(spent) << costly.statement;
        EXPECT_THAT(spent.error(), ContainsRegex(costly.failure)) << costly.statement;

        // Nothing is kept, and the server did not start again, which would have ended every session.
        EXPECT_FALSE(spender.query("FETCH kept")) << costly.statement;
        EXPECT_TRUE(spender.query("SELECT 1")) << costly.statement;
        EXPECT_TRUE(operators.run("SELECT 1")) << costly.statement;
    }
}

TEST_F(Spending, APlayersStatementsWriteNothingToTheServersLog) {
    const std::uintmax_t before = logSize();
    for (int tries = 0; tries < 20; ++tries) {
        EXPECT_FALSE(ann.query("SELECT repeat('x', 1000000)::int"));
        EXPECT_FALSE(ann.query("DO 'BEGIN RAISE LOG ''%'', repeat(''x'', 1000000); END'"));
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(logSize() - before, 1'000U);
    // The operator's own errors are still logged.
    EXPECT_FALSE(operators.query("SELECT repeat('x', 10000)::int"));
    std::this_thread::sleep_for(500ms);
    EXPECT_GT(logSize() - before, 10'000U);
}

// A world of this schema that an earlier release made gets this release's rules at its next start.
TEST_F(Spending, AWorldOfAnEarlierReleaseGetsTheseRulesAtItsNextStart) {
    must(
        operators.query("CREATE OR REPLACE FUNCTION emberwand.fits(home text, path text, value jsonb)"
                        " RETURNS boolean IMMUTABLE RETURN true"));
    const std::string bulky = R"(["set", "/UserData/ann/bulky", ")" + std::string(5'000, 'x') + R"("])";
    ASSERT_EQ(refusalOf(bulky), "");
    server.restart();
    EXPECT_EQ(refusalOf(bulky), "forbidden");
}

}  // namespace
}  // namespace ew

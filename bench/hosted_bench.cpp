// A hosted world on loopback. server/README.md has the figures.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "hosted.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres.h"
#include "platform/services/database.h"
#include "platform/services/files.h"
#include "record/record_keys.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

using namespace std::chrono_literals;

constexpr int kPlayers = 10'000;
constexpr auto kSpell = 5s;
/// The release before players' sessions were bounded, whose saves the server's work is measured against.
constexpr const char* kEarlierRelease = "96c4a52";

using bench::must;
using bench::savedKeys;

/// A server with the whole records of the players p1, p2, …, in this release's world or in the earlier one's.
struct Crowd {
    explicit Crowd(int count, bool earlier = false) : players(count) {
        if (earlier) takeEarlierWorld();
        std::string keys = "{usernickname,_xpNowRanking,_Season2RealNowRanking";
        for (const std::string& key : savedKeys()) keys += ',' + key;
        must(sql.query(
            "INSERT INTO emberwand.nodes SELECT '/UserData/p' || player || '/' || key,"
            "  to_jsonb(CASE key WHEN 'usernickname' THEN 'Mage' || player ELSE (random() * 1e8)::int::text END)"
            " FROM generate_series(1, $1) player CROSS JOIN unnest($2::text[]) key ORDER BY player",
            {std::to_string(players), keys + '}'}));
        settleDown();
    }

    /// So that no case pays for what was done before it.
    void settleDown() { must(sql.query("VACUUM ANALYZE")); }

    /// The earlier release's whole schema, from the repository's history, in place of this one's.
    void takeEarlierWorld() {
        const TempFolder folder;
        const std::filesystem::path schema = folder.path() / "schema.sql";
        const std::string command =
            fmt::format("git -C '{}' show {}:server/schema.sql >'{}'", SOURCE_FOLDER, kEarlierRelease, schema.string());
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the earlier release is not in the history");
        must(sql.query("DROP SCHEMA emberwand CASCADE"));
        server.runSql(schema);
    }

    const HostedSettings& signInOf(int player) {
        while (std::ssize(signIns) < player)
            signIns.push_back(server.addPlayer(fmt::format("p{}", signIns.size() + 1)));
        return signIns[player - 1];
    }

    const int players;
    ThrowawayServer server;
    postgres::Connection sql{{.server = server.operatorSignIn(), .patience = 10min}};
    std::vector<HostedSettings> signIns;
};

/// Cases of one size share a server, which takes long to fill.
Crowd& crowdOf(int players) {
    static std::unique_ptr<Crowd> crowd;
    if (!crowd || crowd->players != players) crowd = std::make_unique<Crowd>(players);
    return *crowd;
}

/// Saves as the game does, under its duplicate-login guard, except that every value has changed.
class Client {
public:
    explicit Client(const HostedSettings& signIn) : world_(openHostedWorld(signIn)) {
        const Path node = Path("UserData").child(signIn.user);
        for (const std::string& key : savedKeys()) paths_.push_back(node / key);
        world_->database().claim(node / "dup", "BENCHRUN");
        save();
    }

    void save() {
        const std::string value = std::to_string(++saves_);
        for (const Path& path : paths_) world_->database().set(path, value);
        must(world_->database().flush(30s));
    }

private:
    std::unique_ptr<World> world_;
    std::vector<Path> paths_;
    int saves_ = 0;
};

double savesPerSecond(std::vector<Client>& clients) {
    std::atomic<int> saves = 0;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::jthread> threads;
    for (Client& client : clients) {
        threads.emplace_back([&] {
            for (; std::chrono::steady_clock::now() < start + kSpell; ++saves) client.save();
        });
    }
    threads.clear();
    return saves / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The least that storing a save can cost: as many rows, with whole numbers for keys and no rights to check.
class BareUpsert {
public:
    explicit BareUpsert(Crowd& crowd) : signIn_(crowd.server.operatorSignIn()) {
        const std::size_t rows = savedKeys().size();
        must(crowd.sql.query(
            "CREATE TABLE IF NOT EXISTS bare (player int, key int, value text, PRIMARY KEY (player, key))"
            " WITH (fillfactor = 45)"));
        must(
            crowd.sql.query("INSERT INTO bare SELECT player, key, '0' FROM generate_series(0, $1 - 1) player,"
                            " generate_series(1, $2) key ORDER BY player ON CONFLICT DO NOTHING",
                            {std::to_string(crowd.players), std::to_string(rows)}));
        must(replaceFile(folder_ / "upsert.sql",
                         fmt::format("\\set value random(1, 100000)\n"
                                     "INSERT INTO bare SELECT :client_id, key, :value FROM generate_series(1, {}) key"
                                     " ON CONFLICT (player, key) DO UPDATE SET value = excluded.value;\n",
                                     rows)));
    }

    double commitsPerSecond(std::size_t clients) const {
        setenv("PGPASSWORD", signIn_.password.c_str(), 1);
        const std::string command =
            fmt::format("pgbench -n -M prepared -c {} -j {} -T {} -f '{}' -h {} -p {} -U {} {} >'{}'", clients,
                        std::thread::hardware_concurrency(), kSpell.count(), (folder_ / "upsert.sql").string(),
                        signIn_.host, signIn_.port, signIn_.user, signIn_.database, (folder_ / "report").string());
        if (std::system(command.c_str()) != 0) throw std::runtime_error("pgbench failed");
        const std::string report = must(readFile(folder_ / "report"));
        return std::stod(report.substr(report.find("tps = ") + 6));
    }

private:
    HostedSettings signIn_;
    TempFolder folder_;
};

void HostedNicknameCheck(benchmark::State& state) {
    Crowd& crowd = crowdOf(static_cast<int>(state.range(0)));
    const auto world = openHostedWorld(crowd.signInOf(1));
    const auto check = [&](int player) {
        const auto holder =
            world->database().findChild(Path("UserData"), "usernickname", fmt::format("Mage{}", player));
        world->database().settle();
        if (must(holder.get()).has_value() != (player <= crowd.players)) state.SkipWithError("a wrong answer");
    };
    check(1);
    // Half of the names are taken.
    int player = 0;
    for (auto _ : state) check(1 + (player = (player + 7919) % (2 * crowd.players)));
}
BENCHMARK(HostedNicknameCheck)->Arg(100)->Arg(kPlayers)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// Every rank changes. With `missing`, no player has the rank keys yet.
void HostedPublishRankings(benchmark::State& state) {
    Crowd& crowd = crowdOf(kPlayers);
    const auto console = openHostedWorld(crowd.server.operatorSignIn(), {.console = true});
    for (auto _ : state) {
        state.PauseTiming();
        must(crowd.sql.query(state.range(0) ? "DELETE FROM emberwand.nodes WHERE path LIKE '%NowRanking'"
                                            : "UPDATE emberwand.nodes SET value = '0' WHERE path LIKE '%NowRanking'"));
        state.ResumeTiming();
        must(console->publishRankings());
    }
}
BENCHMARK(HostedPublishRankings)
    ->ArgName("missing")
    ->DenseRange(0, 1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// The two take turns, so that a busy machine slows both alike.
void HostedSaves(benchmark::State& state) {
    Crowd& crowd = crowdOf(kPlayers);
    const BareUpsert bare(crowd);
    std::vector<Client> clients;
    for (int player = 1; player <= state.range(0); ++player) clients.emplace_back(crowd.signInOf(player));
    crowd.settleDown();

    double saves = 0;
    double upserts = 0;
    for (auto _ : state) {
        upserts += bare.commitsPerSecond(clients.size());
        saves += savesPerSecond(clients);
    }
    state.counters["saves_per_s"] = {saves, benchmark::Counter::kAvgIterations};
    state.counters["pgbench_per_s"] = {upserts, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = saves / upserts;
}
BENCHMARK(HostedSaves)->ArgName("clients")->Arg(8)->Arg(100)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);

/// The processor time that a server has spent, in its processes that serve connections and in those that have ended.
double serverSeconds(int serverPid) {
    const auto ticks = [](int pid, bool withEnded) {
        std::ifstream stat(fmt::format("/proc/{}/stat", pid));
        std::string line;
        // A process that has just ended leaves nothing to read: its time is its parent's now.
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return std::pair<long, long>{0, 0};
        // The fields after the name, which ends at the last parenthesis: state is the third field of all.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::vector<std::string> field(std::istream_iterator<std::string>(fields), {});
        if (field.size() < 15) return std::pair<long, long>{0, 0};
        const long own = std::stol(field[11]) + std::stol(field[12]);
        return std::pair{std::stol(field[1]), own + (withEnded ? std::stol(field[13]) + std::stol(field[14]) : 0)};
    };
    long total = ticks(serverPid, true).second;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto [parent, spent] = ticks(std::stoi(name), false);
        if (parent == serverPid) total += spent;
    }
    return static_cast<double>(total) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// What one save costs the server, in this release's world and in the earlier release's, over the same number of
/// players. The two take turns.
void HostedSaveCost(benchmark::State& state) {
    const auto clientCount = static_cast<int>(state.range(0));
    struct Side {
        Crowd& crowd;
        std::vector<Client> clients;
        double saves = 0;
        double seconds = 0;
        double cpu = 0;
    };
    static Crowd earlier(kPlayers, true);
    std::array<Side, 2> sides{Side{crowdOf(kPlayers), {}}, Side{earlier, {}}};
    for (Side& side : sides) {
        for (int player = 1; player <= clientCount; ++player) side.clients.emplace_back(side.crowd.signInOf(player));
        side.crowd.settleDown();
    }
    for (auto _ : state) {
        for (Side& side : sides) {
            const double cpuBefore = serverSeconds(side.crowd.server.serverPid());
            const auto start = std::chrono::steady_clock::now();
            const double perSecond = savesPerSecond(side.clients);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            side.saves += perSecond * seconds;
            side.seconds += seconds;
            side.cpu += serverSeconds(side.crowd.server.serverPid()) - cpuBefore;
        }
    }
    const auto msPerSave = [](const Side& side) { return 1000 * side.cpu / side.saves; };
    state.counters["server_ms_per_save"] = msPerSave(sides[0]);
    state.counters["earlier_server_ms_per_save"] = msPerSave(sides[1]);
    state.counters["cost_ratio"] = msPerSave(sides[0]) / msPerSave(sides[1]);
    state.counters["saves_per_s"] = sides[0].saves / sides[0].seconds;
    state.counters["earlier_saves_per_s"] = sides[1].saves / sides[1].seconds;
}
BENCHMARK(HostedSaveCost)->ArgName("clients")->Arg(1)->Arg(100)->Iterations(5)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ew

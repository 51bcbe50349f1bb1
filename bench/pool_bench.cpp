// Five hundred games at once on one hosted world, each its own player, through the pooler that server/start puts in
// front of the server, and two real games of one player among them. server/README.md has the figures.

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "game/game_manager.h"
#include "hosted.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres.h"
#include "platform/services/database.h"
#include "platform/services/files.h"
#include "platform/services/settings_file.h"
#include "platform/services/sign_in.h"
#include "record/record_keys.h"
#include "support/play.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kGames = 500;
/// What a game does in a minute, each of these games does in this time.
constexpr auto kMinute = 10s;
constexpr int kMinutes = 6;
/// The games come in one after another over this time.
constexpr auto kArrivals = 10s;
constexpr int kStarters = 50;
/// Of each game's frames, in which its chat is served.
constexpr auto kFrame = 100ms;
/// The reads of the loading, one after another.
constexpr int kStartReads = 48;
/// One game in this many says a line each minute.
constexpr int kTalkers = 10;
constexpr const char* kChannel = "Main_Channel";

using bench::must;
using bench::savedKeys;

double millisecondsOf(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The longest of many times, from any thread.
class Longest {
public:
    void note(Clock::duration duration) {
        const std::lock_guard lock(mutex_);
        longest_ = std::max(longest_, duration);
        total_ += duration;
        ++count_;
    }
    double milliseconds() const { return millisecondsOf(longest_); }
    double meanMilliseconds() const { return count_ ? millisecondsOf(total_) / count_ : 0; }
    int count() const { return count_; }

private:
    std::mutex mutex_;
    Clock::duration longest_{};
    Clock::duration total_{};
    int count_ = 0;
};

std::string nicknameOf(int game) {
    return fmt::format("Mage{}", game);
}

/// A game as the server sees it: it signs in, reads its record node by node, saves once a minute, and keeps its chat
/// on. A few of them talk, stamping each line with the time at which it was sent.
class Game final : public ChatListener {
public:
    Game(int number, HostedSettings signIn) : number_(number), signIn_(std::move(signIn)) {}

    void start(Longest& signIns, Longest& starts, const std::vector<std::string>& keys) {
        const auto begun = Clock::now();
        world_ = openHostedWorld(signIn_);
        const Result<Account> account = world_->signIn().signIn().get();
        signIns.note(Clock::now() - begun);
        if (!account) throw std::runtime_error(fmt::format("game {} was not signed in: {}", number_, account.error()));
        for (int read = 0; read < kStartReads; ++read) {
            const Reply<Snapshot> node = world_->database().read(home() / keys[read % keys.size()]);
            world_->database().endFrame();
            must(node.get());
        }
        starts.note(Clock::now() - begun);
        world_->chat().connect("1.0", signIn_.user);
        nextMinute_ = Clock::now() + kMinute * (number_ % 10) / 10;
        started_.store(true, std::memory_order_release);
    }

    bool started() const { return started_.load(std::memory_order_acquire); }

    /// One frame of the game's, then a minute's work when it is due.
    void frame(const std::vector<std::string>& keys, Longest& lineDelays) {
        delays_ = &lineDelays;
        world_->chat().service(*this);
        if (Clock::now() < nextMinute_) return;
        nextMinute_ += kMinute;
        ++saves_;
        for (std::size_t key = 0; key < keys.size(); ++key) {
            world_->database().set(home() / keys[key], key < 3 ? std::to_string(saves_) : "0");
        }
        world_->database().endFrame();
        if (number_ % kTalkers == 0 && connected_) {
            const auto sent = Clock::now().time_since_epoch().count();
            (void)world_->chat().publish(kChannel,
                                         fmt::format("¶[순위권 밖]{}: {}¶{}", nicknameOf(number_), sent, signIn_.user));
        }
    }

    /// Whether every save is stored.
    bool finish() {
        const Result<> flushed = world_->database().flush(30s);
        world_->chat().disconnect();
        world_->chat().settle();
        return flushed && world_->database().stored(world_->database().mark());
    }

    int saves() const { return saves_; }
    int lines() const { return lines_; }

private:
    Path home() const { return Path("UserData").child(signIn_.user); }

    void onConnected() override {
        connected_ = true;
        world_->chat().subscribe(kChannel, 3);
    }
    void onDisconnected(DisconnectCause /*cause*/) override { connected_ = false; }
    void onMessages(const std::string& /*channel*/, const std::vector<ChatMessage>& messages) override {
        const auto now = Clock::now().time_since_epoch().count();
        for (const ChatMessage& message : messages) {
            ++lines_;
            const std::size_t colon = message.text.find(": ");
            if (colon == std::string::npos || !joined_) continue;
            const long long sent = std::atoll(message.text.c_str() + colon + 2);
            if (sent > 0) delays_->note(Clock::duration(now - sent));
        }
        joined_ = true;
    }

    int number_;
    HostedSettings signIn_;
    std::unique_ptr<World> world_;
    std::atomic<bool> started_ = false;
    Clock::time_point nextMinute_;
    Longest* delays_ = nullptr;
    bool connected_ = false;
    /// The history that joining brings is not timed.
    bool joined_ = false;
    int saves_ = 0;
    int lines_ = 0;
};

/// The players g0, g1, … with whole records and nicknames, and a password that they share.
std::vector<HostedSettings> makePlayers(ThrowawayServer& server, const std::vector<std::string>& keys) {
    postgres::Connection sql{{.server = server.operatorSignIn(), .patience = 10min}};
    const std::string password = "crowd-of-games";
    must(sql.query(
        fmt::format("DO $$ BEGIN FOR game IN 0..{} LOOP EXECUTE format('CREATE ROLE %I LOGIN CONNECTION LIMIT 4 "
                    "PASSWORD %L IN ROLE emberwand_player ROLE %I', 'g' || game, '{}', current_user); END LOOP; "
                    "END $$",
                    kGames - 1, password)
            .c_str()));
    std::string keyList = "{usernickname";
    for (const std::string& key : keys) keyList += ',' + key;
    must(
        sql.query("INSERT INTO emberwand.nodes SELECT '/UserData/g' || game || '/' || key, to_jsonb(CASE key"
                  " WHEN 'usernickname' THEN 'Mage' || game ELSE '0' END)"
                  " FROM generate_series(0, $1 - 1) game CROSS JOIN unnest($2::text[]) key ORDER BY game",
                  {std::to_string(kGames), keyList + '}'}));
    must(sql.query("VACUUM ANALYZE"));
    std::vector<HostedSettings> players;
    for (int game = 0; game < kGames; ++game) {
        HostedSettings player = server.operatorSignIn();
        player.user = fmt::format("g{}", game);
        player.password = password;
        player.operatorHost.clear();
        players.push_back(player);
    }
    return players;
}

/// Two devices of one player: the first plays, at six times the speed of the clock on the wall so that its minute is
/// the others', and the second signs in while it does. Gives how long the second's loading took, and how long after
/// it the first stopped.
struct TwoDevices {
    double secondLoadingMs = 0;
    double firstStoppedAfterS = 0;
};

TwoDevices playTwoDevices(const HostedSettings& signIn, const std::filesystem::path& settings,
                          const std::atomic<bool>& secondIsDue) {
    const TempFolder firstFolder;
    const TempFolder secondFolder;
    Player first(firstFolder.path(), signIn.user);
    Player second(secondFolder.path(), signIn.user);
    for (Player* device : {&first, &second}) device->options.platform.settingsFile = settings;
    first.startWith();
    const auto playOn = [&first] {
        const auto due = Clock::now() + kFrame;
        first.wait(0.6);
        std::this_thread::sleep_until(due);
    };
    while (!secondIsDue) playOn();

    TwoDevices two;
    const auto touched = Clock::now();
    second.touchToStart();
    second.waitUntil([&] {
        first.frames();
        return second.game().scene() != nullptr;
    });
    const auto loaded = Clock::now();
    two.secondLoadingMs = millisecondsOf(loaded - touched);
    try {
        while (!first.canTap("DupPopUp::gameStop") && Clock::now() < loaded + 3 * kMinute) {
            playOn();
            second.wait(0.6);
        }
    } catch (const std::runtime_error&) {
        // The first has quit.
    }
    two.firstStoppedAfterS = std::chrono::duration<double>(Clock::now() - loaded).count();
    if (!first.canTap("DupPopUp::gameStop")) two.firstStoppedAfterS = -1;
    second.close();
    first.crash();
    return two;
}

void PooledGames(benchmark::State& state) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const PlayGround ground;
    ThrowawayServer server;
    const std::vector<std::string> keys = savedKeys();
    const std::vector<HostedSettings> players = makePlayers(server, keys);
    const HostedSettings twin = server.addPlayer("twin");
    const std::filesystem::path twinSettings = ground.folder / "twin.toml";
    must(replaceFile(twinSettings, settingsText({.hosted = twin})));
    const auto console = openHostedWorld(server.operatorSignIn(), {.console = true});
    postgres::Connection watcher{{.server = server.operatorSignIn(), .patience = 10s}};

    for (auto _ : state) {
        std::vector<std::unique_ptr<Game>> games;
        for (int game = 0; game < kGames; ++game) games.push_back(std::make_unique<Game>(game, players[game]));
        Longest signIns, starts, lineDelays, bans, rankings;
        std::atomic<bool> stopping = false;
        std::atomic<bool> secondIsDue = false;
        int mostServerConnections = 0;
        const auto sessions = [&] {
            return must(watcher.query("SELECT sessions FROM pg_stat_database WHERE datname = current_database()"))
                .number(0, 0);
        };
        const std::int64_t sessionsBefore = sessions();
        const auto begun = Clock::now();
        const auto end = begun + kArrivals + kMinutes * kMinute;

        std::vector<std::jthread> starters;
        for (int starter = 0; starter < kStarters; ++starter) {
            starters.emplace_back([&, starter] {
                for (int game = starter; game < kGames; game += kStarters) {
                    std::this_thread::sleep_until(begun + kArrivals * game / kGames);
                    games[game]->start(signIns, starts, keys);
                }
            });
        }
        std::jthread frames([&] {
            while (!stopping) {
                const auto due = Clock::now() + kFrame;
                for (const auto& game : games) {
                    if (game->started()) game->frame(keys, lineDelays);
                }
                std::this_thread::sleep_until(due);
            }
        });
        TwoDevices two;
        std::jthread devices([&] { two = playTwoDevices(twin, twinSettings, secondIsDue); });

        // The operator's work comes while every game plays.
        std::this_thread::sleep_until(begun + kArrivals + kMinute);
        secondIsDue = true;
        for (int round = 0; Clock::now() < end - kMinute; ++round) {
            auto started = Clock::now();
            console->database().set(Path("UserData/g7/ban/chatban"), round % 2 == 0 ? "1" : "0");
            must(console->database().flush(30s));
            bans.note(Clock::now() - started);
            started = Clock::now();
            must(console->publishRankings());
            rankings.note(Clock::now() - started);
            for (const auto pause = Clock::now() + kMinute; Clock::now() < pause; std::this_thread::sleep_for(1s)) {
                const auto serving =
                    must(watcher.query("SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend'"
                                       " AND usename <> 'emberwand_operator'"));
                mostServerConnections = std::max<int>(mostServerConnections, static_cast<int>(serving.number(0, 0)));
            }
        }
        std::this_thread::sleep_until(end);
        starters.clear();
        devices.join();
        stopping = true;
        frames.join();

        int saves = 0, landed = 0, lines = 0;
        for (const auto& game : games) {
            saves += game->saves();
            lines += game->lines();
            if (game->finish()) landed += game->saves();
        }
        state.counters["games"] = kGames + 2;
        state.counters["signin_max_ms"] = signIns.milliseconds();
        state.counters["signin_mean_ms"] = signIns.meanMilliseconds();
        state.counters["start_max_ms"] = starts.milliseconds();
        state.counters["saves"] = saves;
        state.counters["saves_landed"] = landed;
        state.counters["chat_lines_heard"] = lines;
        state.counters["chat_delay_max_ms"] = lineDelays.milliseconds();
        state.counters["ban_max_ms"] = bans.milliseconds();
        state.counters["rankings_max_ms"] = rankings.milliseconds();
        state.counters["server_connections_most"] = mostServerConnections;
        // The pooler closes a player's idle connection to the server to open one for another player.
        state.counters["server_connections_opened_per_s"] =
            static_cast<double>(sessions() - sessionsBefore) / std::chrono::duration<double>(end - begun).count();
        state.counters["second_device_loading_ms"] = two.secondLoadingMs;
        state.counters["first_device_stopped_after_s"] = two.firstStoppedAfterS;
    }
}
BENCHMARK(PooledGames)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ew

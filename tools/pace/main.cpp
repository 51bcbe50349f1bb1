// emberwand-pace: how fast a sensible player gets on, and the hit points that make it so.

#include <CLI/CLI.hpp>
#include <fstream>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>

#include "pace/simulated_player.h"
#include "pace/tuning.h"
#include "platform/engine/install.h"
#include "platform/engine/log.h"

namespace ew {
namespace {

/// A data folder that lasts as long as one simulated player.
struct Scratch {
    std::filesystem::path path;

    // mkdtemp writes the final name over the X's, so it needs a string of its own to change. If it
    // fails, the constructor throws, and the destructor does not run on a folder that was never
    // made.
    Scratch() {
        std::string name = (std::filesystem::temp_directory_path() / "emberwand-pace-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
        path = name;
    }
    // The error_code form keeps the destructor from throwing; a folder that cannot be removed is
    // left behind.
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The folder is declared before the player and so is removed after it. One player lives through
// all the days, which is what carries progress from one line to the next.
void play(std::uint64_t seed, int days, double minutes) {
    const Scratch folder;
    SimulatedPlayer player(folder.path, seed);
    for (int day = 1; day <= days; ++day) {
        const PlayerRecord record = player.playDay(minutes);
        // Ordered, so the keys print as listed here. The experience is a string because it is a
        // big integer that may not fit a JSON reader's numbers.
        nlohmann::ordered_json line{{"day", day},
                                    {"round", record.bestmap},
                                    {"level", record.userLevel},
                                    {"tier", record.userPromotion},
                                    {"guide", record.userGuideMissionLevel},
                                    {"goldDungeon", record.dungeons[Dungeon::Gold].bestLevel},
                                    {"xpDungeon", record.dungeons[Dungeon::Xp].bestLevel},
                                    {"weapon", record.nowequip},
                                    {"xp", record.userXP.get_str()}};
        // Told once, and only if the boss fell on the first day.
        if (day == 1 && player.round2Seconds) line["round2Seconds"] = *player.round2Seconds;
        // The flush shows each day as soon as it is played, even through a pipe.
        std::cout << line.dump() << std::endl;
    }
}

// Runs one survey per seed, so a first seed of 1 with 4 seeds plays 1, 2, 3 and 4. The output is
// opened only after every survey has succeeded; until then an existing file keeps its content.
void tune(std::uint64_t firstSeed, int seeds, const std::filesystem::path& out) {
    std::vector<std::future<Survey>> running;
    for (int i = 0; i < seeds; ++i) {
        // std::launch::async gives each survey a thread of its own, where the default policy could
        // put them off and run them in turn. The temporary Scratch lives until survey has
        // returned, so the folder is there for the whole run.
        running.push_back(
            std::async(std::launch::async, [seed = firstSeed + i] { return survey(Scratch().path, seed); }));
    }
    std::vector<Survey> surveys;
    // Waits for each survey in order, and rethrows here whatever one threw on its thread.
    for (std::future<Survey>& one : running) surveys.push_back(one.get());
    const std::string world = withTunedTables(readAsset("data/world.json"), surveys);
    // Flushed inside the condition, so that a write which fails late, as on a full disk, is
    // noticed too.
    if (!(std::ofstream(out) << world << std::flush)) throw std::runtime_error("cannot write " + out.string());
}

int runCommandLine(int argc, char** argv) {
    std::uint64_t seed = 1;
    int days = 60;
    double minutes = 60;
    int seeds = 4;
    std::filesystem::path tuned;
    CLI::App app("Plays Emberwand at speed 5 for a while each day, and prints a line of JSON a day.", "emberwand-pace");
    app.add_option("--days", days, "How many days")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--minutes", minutes, "Of play each day")->check(CLI::Range(0.0, 1200.0))->capture_default_str();
    app.add_option("--seed", seed, "The seed of the game's randomness")->capture_default_str();
    app.add_option("--tune", tuned,
                   "Instead: derive the hit points from the intended pace, and write that world.json here");
    app.add_option("--seeds", seeds, "How many players --tune averages")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    // Returns from this function with CLI11's exit code on --help or a bad option, before anything
    // is played.
    CLI11_PARSE(app, argc, argv);

    log::printFrom(log::Type::Warning);
    try {
        // With --tune, --days and --minutes have no effect, since a survey sets its own length;
        // without it, --seeds has none.
        tuned.empty() ? play(seed, days, minutes) : tune(seed, seeds, tuned);
    } catch (const std::exception& error) {
        // On the error stream, so that standard output holds only JSON lines.
        std::cerr << "emberwand-pace: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace ew

int main(int argc, char** argv) {
    return ew::runCommandLine(argc, argv);
}

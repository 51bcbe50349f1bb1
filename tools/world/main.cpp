// emberwand-world: the database's console, and the operators' side of the game.

#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "console.h"
#include "platform/engine/log.h"
#include "platform/hosted/open_world.h"
#include "platform/services/clock.h"
#include "platform/services/settings_file.h"

namespace ew {
namespace {

// Filled in by the command line; a command reads only the fields that its own subcommand sets, and
// the others stay empty.
struct Arguments {
    std::string dataDir;
    std::string settings;
    std::string path;
    std::string json;
    std::string player;
};

Result<> get(World& world, const Arguments& arguments, const Settings&) {
    const Result<Snapshot> node = console::get(world.database(), arguments.path);
    if (!node) return node.failure();
    fmt::print("{}\n", node->dump());
    return Done{};
}

// The JSON is parsed before the database is asked for anything, so a malformed value changes
// nothing.
Result<> set(World& world, const Arguments& arguments, const Settings&) {
    const Result<Snapshot> value = Snapshot::parse(arguments.json);
    if (!value) return value.failure();
    return console::set(world.database(), arguments.path, *value);
}

// The unused parameters are there so that the function fits Command.
Result<> publishRankings(World& world, const Arguments&, const Settings&) {
    return world.publishRankings();
}

/// The shell makes the file behind a `>` readable by everyone.
void keepOutputPrivate() {
    // Only a regular file is narrowed to its owner; a terminal or a pipe is left as it is.
    struct stat output {};
    if (fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode)) fchmod(STDOUT_FILENO, S_IRUSR | S_IWUSR);
}

/// The player shares the operator's settings, all but the sign-in.
Result<> addPlayer(World& world, const Arguments& arguments, const Settings& operators) {
    // The player is created before anything is printed, so a refusal leaves the output empty.
    const Result<HostedSettings> signIn = world.addPlayer(arguments.player);
    if (!signIn) return signIn.failure();
    // A copy, in which only the hosted part is replaced; the operator's own settings stay as they
    // were.
    Settings settings = operators;
    settings.hosted = *signIn;
    // Has to come before the print, so that the file is already narrowed when the sign-in reaches
    // it.
    keepOutputPrivate();
    fmt::print("{}", settingsText(settings));
    return Done{};
}

using Command = Result<> (*)(World&, const Arguments&, const Settings&);

// Opens the folder, then the world, then runs the command, and the first failure is returned
// without trying the rest. The world is declared after the folder and so is closed before it.
Result<> run(Command command, const Arguments& arguments) {
    const Result<DataFolder> folder = DataFolder::open(arguments.dataDir, arguments.settings, SystemClock());
    if (!folder) return folder.failure();
    const auto world = openWorld(*folder, {.console = true});
    if (!world) return world.failure();
    return command(**world, arguments, folder->settings);
}

int runCommandLine(int argc, char** argv) {
    Arguments arguments;
    // Set by the callback of the chosen subcommand. Since exactly one is required, it is no longer
    // null once parsing has succeeded.
    Command command = nullptr;
    CLI::App app("Reads and edits an Emberwand world.", "emberwand-world");
    // Fallthrough lets --data-dir and --settings stand after the subcommand as well. Subcommands
    // inherit it when they are added, so it is set before them.
    app.require_subcommand(1)->fallthrough();
    app.add_option("--data-dir", arguments.dataDir, "The game's data folder");
    app.add_option("--settings", arguments.settings, "The settings file (default: settings.toml in the data folder)");
    // `chosen` is captured by value because the callback runs during parsing, long after this
    // lambda has returned. The subcommand is handed back so that its own arguments can be
    // attached.
    const auto add = [&](const char* name, Command chosen, const char* meaning) {
        return app.add_subcommand(name, meaning)->callback([&command, chosen] { command = chosen; });
    };

    // get and set can share `arguments.path`, as only one of them runs.
    add("get", get, "Print a node as JSON; a missing one is null")->add_option("PATH", arguments.path)->required();
    CLI::App* setter = add("set", set, "Replace a node; null removes it");
    setter->add_option("PATH", arguments.path)->required();
    setter->add_option("JSON", arguments.json)->required();
    add("publish-rankings", publishRankings, "Rebuild both boards and every player's ranks");
    add("add-player", addPlayer, "Create a player of a hosted world and print that player's settings file")
        ->add_option("ID", arguments.player)
        ->required();
    // Help and wrong usage return here, before any world is opened.
    CLI11_PARSE(app, argc, argv);

    // Whatever goes wrong comes back as the command's failure, and is told once.
    log::printFrom(log::Type::Exception);
    const Result<> outcome = run(command, arguments);
    // Goes to the error stream, which keeps the output of get and add-player fit for a file; the
    // exit code tells scripts the same.
    if (!outcome) fmt::print(stderr, "emberwand-world: {}\n", outcome.error());
    return outcome ? 0 : 1;
}

}  // namespace
}  // namespace ew

int main(int argc, char** argv) {
    return ew::runCommandLine(argc, argv);
}

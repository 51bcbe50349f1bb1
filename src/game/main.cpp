// emberwand: the game, in its window.

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "game/window_loop.h"
#include "platform/engine/install.h"
#include "platform/engine/log.h"
#include "platform/hosted/platform.h"

namespace ew {
namespace {

// Turns a returned failure and a thrown std::exception into the same Result, so the caller reports
// both in one place. The platform is local, so it is closed by the time the error is printed.
Result<> play(const PlatformOptions& options) {
    try {
        const Result<std::unique_ptr<Platform>> platform = Platform::open(options);
        if (!platform) return platform.failure();
        return playInWindow(**platform);
    } catch (const std::exception& error) {
        return Failure{error.what()};
    }
}

int runCommandLine(int argc, char** argv) {
    PlatformOptions options;
    CLI::App app("Emberwand, an idle RPG.", "emberwand");
    app.set_version_flag("--version", "Emberwand " + std::string(applicationVersion()));
    app.add_option("--data-dir", options.dataDir, "Where the game keeps its files (default: ~/.local/share/emberwand)");
    app.add_option("--settings", options.settingsFile, "The settings file (default: settings.toml in the data folder)");
    app.add_option("--player", options.world.player, "Who signs in to the local world");
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Print the whole log on the terminal, not only warnings and errors");
    // The macro itself returns from this function after --help, --version or a bad argument, so
    // the game is not opened then. Options that were not given keep the defaults of
    // PlatformOptions.
    CLI11_PARSE(app, argc, argv);
    if (verbose) log::printFrom(log::Type::Debug);

    // A last save that could not be stored also arrives here as a failure, so the exit code is 1
    // even after a normal session.
    const Result<> outcome = play(options);
    if (!outcome) std::cerr << "emberwand: " << outcome.error() << '\n';
    return outcome ? 0 : 1;
}

}  // namespace
}  // namespace ew

int main(int argc, char** argv) {
    // A server that hangs up is a failed request, not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    return ew::runCommandLine(argc, argv);
}

// emberwand-drive: the whole game with no window, played by one command a line.

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "driver/driver.h"
#include "driver/gallery.h"
#include "driver/protocol.h"
#include "platform/engine/log.h"

namespace ew {
namespace {

// Returns the exit code, so that callers can report and leave in one statement. It writes to
// standard error because standard output carries the answers.
int complain(std::string_view line) {
    std::cerr << "emberwand-drive: " << line << '\n';
    return 1;
}

int serve(Driver& driver) {
    for (std::string line; std::getline(std::cin, line);) {
        const ProtocolAnswer answer = answerCommand(driver, line);
        // The flush matters: whoever sends the commands may wait for this answer before sending
        // the next one, and a buffered line would leave both sides waiting.
        std::cout << answer.line << std::endl;
        // Reached after `close`, and also when the game quit by itself during a command. The exit
        // code follows that last answer.
        if (driver.ended()) return answer.ok ? 0 : 1;
    }
    // The end of the input closes the game too.
    const Result<> closed = driver.close();
    return closed ? 0 : complain(closed.error());
}

int runCommandLine(int argc, char** argv) {
    DriverOptions options;
    std::optional<std::string> clock;
    std::optional<std::string> gallery;
    CLI::App app("Plays Emberwand with no window: one command a line in, one line of JSON out.", "emberwand-drive");
    app.add_option("--data-dir", options.platform.dataDir, "The game's data folder");
    app.add_option("--settings", options.platform.settingsFile,
                   "The settings file (default: settings.toml in the data folder)");
    app.add_option("--player", options.platform.world.player, "Who signs in to the local world");
    app.add_option("--seed", options.seed, "The seed of the game's randomness")->capture_default_str();
    app.add_option("--clock", clock, "The Seoul time at the start, as 2026-05-01T12:00:00 (default: now)");
    app.add_option("--gallery", gallery, "Draw contact sheets of all the art into this folder, and exit");
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Print the whole log on standard error, not only warnings and errors");
    app.footer("Commands:\n" + commandList());
    // This macro returns from the function by itself, for --help as well as for arguments it
    // cannot parse.
    CLI11_PARSE(app, argc, argv);
    if (verbose) log::printFrom(log::Type::Debug);

    // Comes before the driver is opened: drawing the sheets needs no world and no game.
    if (gallery) {
        const Result<> drawn = drawGallery(*gallery);
        return drawn ? 0 : complain(drawn.error());
    }
    if (clock) options.clock = DateTime::parseIso(*clock);
    if (clock && !options.clock) return complain("--clock takes a time such as 2026-05-01T12:00:00");
    const Result<std::unique_ptr<Driver>> driver = Driver::open(options);
    return driver ? serve(**driver) : complain(driver.error());
}

}  // namespace
}  // namespace ew

int main(int argc, char** argv) {
    // Writing to a pipe whose reader has gone would otherwise kill the process, before the end of
    // the input could close the game and store its progress.
    std::signal(SIGPIPE, SIG_IGN);
    return ew::runCommandLine(argc, argv);
}

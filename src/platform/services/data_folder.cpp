/*
 * Opens the data folder in steps, and the first that fails ends it: choose the path, make it
 * writable, write the first settings where the default file is missing, then read the settings.
 * The order matters, since the default settings file lies in the folder that was just made.
 */
#include "platform/services/data_folder.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "platform/services/settings_file.h"

namespace ew {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::days kFirstSeason{90};

fs::path fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

Result<fs::path> defaultFolder() {
    // A relative path here is ignored, as the XDG rules ask, and HOME decides.
    if (const fs::path data = fromEnvironment("XDG_DATA_HOME"); data.is_absolute()) return data / "emberwand";
    if (const fs::path home = fromEnvironment("HOME"); !home.empty()) return home / ".local/share/emberwand";
    return Failure{"HOME is not set: name a data folder with --data-dir"};
}

Result<> makeWritable(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Creating a folder that exists succeeds whatever its rights, so they are asked for apart.
    // Making files in it takes both writing and searching.
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) return Failure{fmt::format("cannot write the data folder {}: {}", folder.string(), error.message())};
    return Done{};
}

Result<> writeFirstSettings(const fs::path& file, const Clock& clock) {
    std::error_code unreadable;
    // The link itself is looked at, not its target, so a settings file that is a dangling link is
    // not replaced.
    if (fs::symlink_status(file, unreadable).type() != fs::file_type::not_found) return Done{};
    Settings settings;
    // Counted from midnight in Seoul: a first run on 10 March at 15:00 ends the season on 8 June
    // at 0:00.
    settings.seasonEnd = clock.seoulTime().date() + kFirstSeason;
    return replaceFile(file, settingsText(settings));
}

}  // namespace

Result<DataFolder> DataFolder::open(fs::path folder, fs::path settingsFile, const Clock& clock) {
    const Result<fs::path> path = folder.empty() ? defaultFolder() : Result<fs::path>(std::move(folder));
    if (!path) return path.failure();
    if (const Result<> made = makeWritable(*path); !made) return made.failure();
    if (settingsFile.empty()) {
        settingsFile = *path / "settings.toml";
        if (const Result<> written = writeFirstSettings(settingsFile, clock); !written) return written.failure();
    }
    Result<Settings> settings = readSettings(settingsFile);
    if (!settings) return settings.failure();
    return DataFolder{*path, std::move(*settings)};
}

}  // namespace ew

#pragma once

#include <filesystem>

#include "platform/engine/result.h"
#include "platform/services/settings.h"

namespace ew {

class Clock;

/// Where a program keeps its files, and the settings that it runs with.
struct DataFolder {
    std::filesystem::path path;
    Settings settings;

    /// Creates the folder if need be. An empty `folder` is `emberwand` in the user's XDG data folder. An empty
    /// `settingsFile` is `settings.toml` in the folder, written out when it is missing; one that is named must exist.
    static Result<DataFolder> open(std::filesystem::path folder, std::filesystem::path settingsFile,
                                   const Clock& clock);
};

}  // namespace ew

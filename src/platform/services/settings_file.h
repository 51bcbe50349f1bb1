#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/result.h"
#include "platform/services/settings.h"

namespace ew {

/// A key that is left out keeps its default. A failure begins with `fileName` and the line.
Result<Settings> parseSettings(std::string_view text, std::string_view fileName);
Result<Settings> readSettings(const std::filesystem::path& file);

/// The whole settings file, every key under a comment that says what it means.
std::string settingsText(const Settings& settings);

}  // namespace ew

#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/services/world.h"

namespace ew {

inline constexpr std::string_view kWorldFile = "world.sqlite";
inline constexpr std::string_view kDefaultPlayer = "player";

/// The world in the folder's `kWorldFile`, which is created and filled from `assets/data` if it is missing. A file
/// that holds anything else is left as it is. Any number of processes may have one world open.
Result<std::unique_ptr<World>> openLocalWorld(const std::filesystem::path& folder, const WorldOptions& options = {});

}  // namespace ew

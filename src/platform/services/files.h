#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/result.h"

namespace ew {

Result<std::string> readFile(const std::filesystem::path& file);

enum class Durability {
    /// On the disk when the call returns.
    Synced,
    /// For what can be checked and made again: a power cut may leave it damaged.
    Cached,
};

/// Creates or replaces a file, readable by its owner only. A reader sees the old contents or the new, never a mix.
Result<> replaceFile(const std::filesystem::path& file, std::string_view bytes,
                     Durability durability = Durability::Synced);

/// Whether the name, added to a folder, names something directly inside it.
bool isPlainFileName(std::string_view name);

}  // namespace ew

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ew {

std::string_view applicationVersion();

/// The read-only files that come with the build: `assets/` and `bundles/`.
std::filesystem::path shareFolder();

/// The whole of a file under `assets/`. A missing one is a broken build, and throws.
std::string readAsset(std::string_view path);

}  // namespace ew

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/result.h"

namespace ew {

struct BundleRow {
    std::string fileName;
    std::uint32_t version = 0;
    std::string downloadLink;
};

using VersionTable = std::vector<BundleRow>;

/// The rows under the header of a comma-separated text. Fails on anything that is not such a table, an error page for
/// one.
Result<VersionTable> parseVersionTable(std::string_view text);

}  // namespace ew

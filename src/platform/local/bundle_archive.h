#pragma once

#include <cstddef>
#include <string_view>

#include "platform/services/bundles.h"

namespace ew {

/// Reads a zip archive into memory. It fails when the archive is damaged, unpacks to more than `maxBytes`, or has an
/// entry that names a path outside itself.
Result<Bundle> unpackBundle(std::string_view archive, std::size_t maxBytes);

}  // namespace ew

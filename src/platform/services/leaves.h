#pragma once

#include <string>
#include <vector>

#include "platform/services/path.h"
#include "platform/services/snapshot.h"

namespace ew {

/// How a store keeps the tree: one row for each number or text.
struct Leaf {
    std::string path;
    std::string json;
};

/// The rows of `value` when it stands at `path`.
std::vector<Leaf> toLeaves(const Path& path, const Snapshot& value);

/// The node at `path`, from the rows at and below it. Rows deeper below it than a value may reach are garbage that
/// another client stored: they read as missing, so that what stands beside them can still be used.
Result<Snapshot> fromLeaves(const Path& path, const std::vector<Leaf>& leaves);

}  // namespace ew

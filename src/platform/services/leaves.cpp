/*
 * Flattens a JSON tree into rows of path and value, and builds a tree again from such rows. On the
 * way back the part of each row's path below the root is followed key by key, creating objects as
 * needed.
 */
#include "platform/services/leaves.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace ew {
namespace {

using nlohmann::json;

void addLeaves(const Path& path, const json& value, std::vector<Leaf>& leaves) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) addLeaves(path.child(key), child, leaves);
    } else if (!value.is_null()) {
        // At `a`, `{"b":{"c":1},"d":null}` gives one row, `a/b/c` with `1`. Nulls and empty
        // objects leave none.
        leaves.push_back({path.text(), value.dump()});
    }
}

json& descend(json& tree, std::string_view keys) {
    json* node = &tree;
    while (!keys.empty()) {
        const std::string_view key = keys.substr(0, keys.find('/'));
        keys.remove_prefix(std::min(keys.size(), key.size() + 1));
        if (key.empty()) continue;
        // A number or text that stands above a deeper row gives way to an object, as indexing it
        // by key would throw.
        if (!node->is_object()) *node = json::object();
        node = &(*node)[std::string(key)];
    }
    return *node;
}

}  // namespace

std::vector<Leaf> toLeaves(const Path& path, const Snapshot& value) {
    std::vector<Leaf> leaves;
    addLeaves(path, value.json(), leaves);
    return leaves;
}

Result<Snapshot> fromLeaves(const Path& path, const std::vector<Leaf>& leaves) {
    json tree;
    bool tooDeep = false;
    for (const Leaf& leaf : leaves) {
        const std::string_view below = std::string_view(leaf.path).substr(path.text().size());
        // Below `a`, the row `a/b/c` leaves `/b/c`: two slashes, two levels. Below the root, `a/b`
        // has one slash for two levels, hence the added one.
        const auto levels = std::ranges::count(below, '/') + (below.empty() || below.front() == '/' ? 0 : 1);
        if (levels > Snapshot::kDeepest) {
            tooDeep = true;
            continue;
        }
        json value = json::parse(leaf.json, nullptr, false);
        if (value.is_discarded()) return Failure{"the value stored at " + leaf.path + " is damaged"};
        descend(tree, below) = std::move(value);
    }
    if (tooDeep) log::warning("Values nested too deeply below {} are left out", path.text());
    return Snapshot::fromJson(tree);
}

}  // namespace ew

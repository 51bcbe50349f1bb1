#include "platform/services/leaves.h"

#include <nlohmann/json.hpp>

namespace ew {
namespace {

using nlohmann::json;

void addLeaves(const Path& path, const json& value, std::vector<Leaf>& leaves) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) addLeaves(path.child(key), child, leaves);
    } else if (!value.is_null()) {
        leaves.push_back({path.text(), value.dump()});
    }
}

json& descend(json& tree, std::string_view keys) {
    json* node = &tree;
    while (!keys.empty()) {
        const std::string_view key = keys.substr(0, keys.find('/'));
        keys.remove_prefix(std::min(keys.size(), key.size() + 1));
        if (key.empty()) continue;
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
    for (const Leaf& leaf : leaves) {
        json value = json::parse(leaf.json, nullptr, false);
        if (value.is_discarded()) return Failure{"the value stored at " + leaf.path + " is damaged"};
        descend(tree, std::string_view(leaf.path).substr(path.text().size())) = std::move(value);
    }
    return Snapshot::fromJson(tree);
}

}  // namespace ew

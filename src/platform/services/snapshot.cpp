/*
 * Builds and reads immutable node values held as shared JSON. Outside JSON enters through `parse`
 * and `fromJson`, where `asTree` reshapes it so that no arrays, nulls or empty objects remain; the
 * reading methods rely on that and look for children in objects only. A value that does not exist
 * is a null pointer, and every method accepts it.
 */
#include "platform/services/snapshot.h"

#include <fmt/core.h>
#include <utf8cpp/utf8.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/services/path.h"

namespace ew {
namespace {

using nlohmann::json;

// A plain cast of 0.1f would give 0.10000000149; going through the shortest text gives 0.1.
double shortestDouble(float number) {
    const std::string text = fmt::format("{}", number);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string validUtf8(std::string text) {
    if (utf8::is_valid(text.begin(), text.end())) return text;
    std::string mended;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(mended));
    return mended;
}

Result<json> asTree(const json& value, int depth) {
    if (!value.is_structured()) return value;
    // A plain value may still lie at this depth, but an object or array may not, not even an empty
    // one. Testing before descending also bounds the recursion.
    if (depth == Snapshot::kDeepest) return Failure{"the value is nested too deeply"};
    // Starts as null and becomes an object with the first child kept. So [5,null,7] gives
    // {"0":5,"2":7}, while {"a":{}} shrinks to null, which `fromJson` turns into a missing node.
    json tree;
    for (const auto& [key, child] : value.items()) {
        // `dump` throws on invalid UTF-8 by default, so the key is mended before it is quoted.
        if (!isLegalKey(key)) return Failure{"illegal key " + json(validUtf8(key)).dump()};
        Result<json> branch = asTree(child, depth + 1);
        if (!branch) return branch;
        if (!branch->is_null()) tree[key] = std::move(*branch);
    }
    return tree;
}

}  // namespace

Snapshot::Snapshot(int number) : json_(std::make_shared<const nlohmann::json>(number)) {}

Snapshot::Snapshot(float number) : json_(std::make_shared<const nlohmann::json>(shortestDouble(number))) {}

// An empty text still makes a node that exists, unlike `Snapshot()`.
Snapshot::Snapshot(std::string text) : json_(std::make_shared<const nlohmann::json>(validUtf8(std::move(text)))) {}

Result<Snapshot> Snapshot::fromJson(const nlohmann::json& json) {
    Result<nlohmann::json> tree = asTree(json, 0);
    if (!tree) return tree.failure();
    return tree->is_null() ? Snapshot() : Snapshot(std::make_shared<const nlohmann::json>(std::move(*tree)));
}

Result<Snapshot> Snapshot::parse(std::string_view jsonText) {
    const auto parsed = json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded()) return Failure{"the value is not JSON"};
    return fromJson(parsed);
}

std::string Snapshot::text() const {
    if (!json_) return {};
    if (json_->is_string()) return json_->get<std::string>();
    return json_->is_number_float() ? fmt::format("{}", json_->get<double>()) : dump();
}

Snapshot Snapshot::child(std::string_view key) const {
    if (!json_ || !json_->is_object()) return {};
    const auto found = json_->find(key);
    // Points at the child but shares ownership of the whole tree: nothing is copied, and a small
    // child keeps its entire tree in memory.
    return found == json_->end() ? Snapshot() : Snapshot(std::shared_ptr<const nlohmann::json>(json_, &*found));
}

Snapshot Snapshot::operator/(std::string_view keys) const {
    if (keys.empty()) return *this;
    const std::size_t slash = keys.find('/');
    // Takes one key per call: "ban/userban" is `child("ban")` and then "userban". A missing step
    // gives an empty snapshot, and the rest of the way stays empty.
    return slash == std::string_view::npos ? child(keys) : child(keys.substr(0, slash)) / keys.substr(slash + 1);
}

std::vector<std::string> Snapshot::keys() const {
    std::vector<std::string> keys;
    if (!json_ || !json_->is_object()) return keys;
    for (const auto& item : json_->items()) keys.push_back(item.key());
    return keys;
}

const nlohmann::json& Snapshot::json() const {
    static const nlohmann::json kNull;
    return json_ ? *json_ : kNull;
}

std::string Snapshot::dump() const {
    return json().dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace ew

#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/result.h"

namespace ew {

/// The value of a node, read or to be written: nothing, a number, a text, or children. Immutable and cheap to copy.
class Snapshot {
public:
    /// A node that does not exist. Writing it removes the node.
    Snapshot() = default;
    Snapshot(int number);
    /// Stored as the shortest decimal that reads back as this float: 0.1, not 0.10000000149.
    Snapshot(float number);
    Snapshot(std::string text);
    Snapshot(const char* text) : Snapshot(std::string(text)) {}

    /// How many levels of children a value may have.
    static constexpr int kDeepest = 32;

    /// Arrays become children named 0, 1, …; nulls and empty objects are left out. Fails on an illegal key, and on
    /// children deeper than `kDeepest`.
    static Result<Snapshot> fromJson(const nlohmann::json& json);
    static Result<Snapshot> parse(std::string_view jsonText);

    bool exists() const { return json_ != nullptr; }
    /// A text as it stands, a number as its decimal text, children as JSON, and "" for nothing.
    std::string text() const;
    /// The node that lies `keys`, joined by "/", below this one.
    Snapshot operator/(std::string_view keys) const;
    /// Exactly one key, whatever it holds.
    Snapshot child(std::string_view key) const;
    std::vector<std::string> keys() const;

    /// Null for nothing.
    const nlohmann::json& json() const;
    std::string dump() const;

private:
    explicit Snapshot(std::shared_ptr<const nlohmann::json> json) : json_(std::move(json)) {}

    std::shared_ptr<const nlohmann::json> json_;
};

}  // namespace ew

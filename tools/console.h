#pragma once

#include <string_view>

#include "platform/services/database.h"

/// `get` and `set`, as the tools offer them. Both block for as long as the world may take to answer.
namespace ew::console {

/// "/" is the root.
inline Result<Path> parsePath(std::string_view keys) {
    if (keys.starts_with('/')) keys.remove_prefix(1);
    const Path path(keys);
    if (!path.legal()) return Failure{"illegal path: a key is not empty and holds no control character or . # $ [ ]"};
    return path;
}

inline Result<Snapshot> get(Database& database, std::string_view keys) {
    const Result<Path> path = parsePath(keys);
    if (!path) return path.failure();
    const Reply<Snapshot> reply = database.read(*path);
    database.settle();
    return reply.get();
}

inline Result<> set(Database& database, std::string_view keys, const Snapshot& value) {
    const Result<Path> path = parsePath(keys);
    if (!path) return path.failure();
    // An unset shell variable must not wipe the world.
    if (*path == Path()) return Failure{"name a node below the root, such as GameData"};
    // One try: the console exits after it, and so no later try stores what it reported failed.
    database.set(*path, value);
    database.settle();
    if (const std::optional<Failure> failure = database.failing()) return *failure;
    return database.flush(std::chrono::milliseconds(0));
}

}  // namespace ew::console

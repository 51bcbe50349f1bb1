#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "faults.h"
#include "platform/services/database.h"
#include "platform/services/world.h"

namespace ew {

/// A new world, with the players "ann", "bob" and "cy", none of whom has a record yet.
class WorldSite {
public:
    virtual ~WorldSite() = default;

    /// One more device on it: that of `options.player`, or an operator's for a console. Also called in a forked child.
    virtual Result<std::unique_ptr<World>> open(const WorldOptions& options) = 0;
};

using MakeWorldSite = std::unique_ptr<WorldSite> (*)();

template <class T>
T must(Result<T> result) {
    if (!result) throw std::runtime_error(result.error());
    return std::move(*result);
}

inline Snapshot tree(std::string_view json) {
    return must(Snapshot::parse(json));
}

inline Result<Snapshot> readNow(World& world, const Path& path) {
    const Reply<Snapshot> reply = world.database().read(path);
    world.database().settle();
    return reply.get();
}

inline void setNow(World& world, const Path& path, Snapshot value) {
    world.database().set(path, std::move(value));
    must(world.database().flush(std::chrono::seconds(5)));
}

/// What every world promises. Each world's test program instantiates the suites below with its `MakeWorldSite`.
class WorldContract : public testing::TestWithParam<MakeWorldSite> {
protected:
    /// A player's device, which `faults` can cut off.
    std::unique_ptr<World> device(const std::string& player) {
        return must(site->open(faults.injectedInto({.player = player})));
    }

    /// An operator's, which they cannot.
    World& console() {
        if (!console_) console_ = must(site->open({.console = true}));
        return *console_;
    }

    /// As JSON.
    std::string stored(const Path& path) { return must(readNow(console(), path)).dump(); }

    const Path players{"UserData"};
    const Path ann = players / "ann";
    const Path bob = players / "bob";
    WorldFaults faults;
    std::unique_ptr<WorldSite> site = GetParam()();

private:
    std::unique_ptr<World> console_;
};

class DatabaseContract : public WorldContract {};
class ChatContract : public WorldContract {};

}  // namespace ew

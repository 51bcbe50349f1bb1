#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/database.h"

namespace ew {

/// The ground of the databases that rules are tested on. A double overrides what its rule calls: a read or a write
/// that it leaves alone fails the test, and everything counts as stored at once.
class StubDatabase : public Database {
public:
    Reply<Snapshot> read(const Path&) override { throw std::logic_error("not used"); }
    Reply<std::optional<std::string>> findChild(const Path&, const std::string&, const std::string&) override {
        throw std::logic_error("not used");
    }
    void set(const Path& path, Snapshot) override { ADD_FAILURE() << "set " << path.text(); }
    Reply<bool> setUnique(const Path&, const std::string&) override { throw std::logic_error("not used"); }
    void appendEntry(const Path& path, char, const std::string&) override { ADD_FAILURE() << "append " << path.text(); }
    void removeEntry(const Path& path, char, const std::string&) override { ADD_FAILURE() << "remove " << path.text(); }
    void claim(const Path& path, const std::string&) override { ADD_FAILURE() << "claim " << path.text(); }
    Reply<bool> setIf(const Path&, Snapshot, std::vector<std::pair<Path, Snapshot>>) override {
        throw std::logic_error("not used");
    }

    void endFrame() override {}
    void settle() override { endFrame(); }
    Result<> flush(std::chrono::milliseconds) override {
        endFrame();
        return Done{};
    }

    std::uint64_t mark() const override { return 0; }
    bool stored(std::uint64_t) const override { return true; }
    std::uint64_t lastLeftOut() const override { return 0; }
    std::optional<Failure> failing() const override { return std::nullopt; }
};

}  // namespace ew

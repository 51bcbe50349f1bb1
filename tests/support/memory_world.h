#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "record/record_saver.h"
#include "support/stub_database.h"

namespace ew {

/// A world in memory, for rules that read and write it. A read is answered in the next frame, as the game's are, and
/// fails while its path is in `broken`. Each write is noted with the frame that issued it, which is its commit.
class MemoryDatabase final : public StubDatabase {
public:
    using StubDatabase::stored;

    struct Written {
        int frame;
        std::string path;
        std::string text;
    };

    nlohmann::json tree = nlohmann::json::object();
    std::set<std::string> broken;
    std::vector<Written> writes;
    int frame = 0;

    /// The text that stands there; "" for nothing.
    std::string stored(const std::string& path) const {
        const nlohmann::json::json_pointer pointer("/" + path);
        return tree.contains(pointer) ? (*Snapshot::fromJson(tree.at(pointer))).text() : "";
    }

    /// The frame of the latest write to the path; -1 when there was none.
    int frameOf(const std::string& path) const {
        for (auto write = writes.rbegin(); write != writes.rend(); ++write) {
            if (write->path == path) return write->frame;
        }
        return -1;
    }

    Reply<Snapshot> read(const Path& path) override {
        Answer<Snapshot> answer;
        answer.give(answerTo(path));
        return answer.reply();
    }
    void set(const Path& path, Snapshot value) override {
        writes.push_back({frame, path.text(), value.text()});
        tree[nlohmann::json::json_pointer("/" + path.text())] = value.json();
    }
    void endFrame() override { ++frame; }

private:
    Result<Snapshot> answerTo(const Path& path) const {
        if (broken.contains(path.text())) return Failure{"broken"};
        return *Snapshot::fromJson(tree) / path.text();
    }
};

/// The record of a player "p", with what pays into it and saves it into a world in memory.
struct PlayerInMemory {
    MemoryDatabase database;
    PlayerRecord record;
    RunState run{.userid = "p"};
    XpCurve curve;
    Balances balances{record, curve};
    RecordSaver saver{database, record, run, [] { return DateTime(2026, 5, 1, 12); }};

    /// What stands at a key of the player's node; "" for nothing.
    std::string stored(const std::string& key) const { return database.stored("UserData/p/" + key); }
    /// The frame of the latest write to that key; -1 when there was none.
    int writtenIn(const std::string& key) const { return database.frameOf("UserData/p/" + key); }
};

}  // namespace ew

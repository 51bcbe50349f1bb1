#pragma once

#include "platform/local/sqlite.h"
#include "platform/services/store.h"

namespace ew {

/// The JSON tree in the table `nodes`, one row a leaf. Throws `sqlite::Error`. The caller makes the transaction.
class SqliteTree {
public:
    explicit SqliteTree(sqlite::Connection& connection) : connection_(connection) {}

    void createTable();

    Snapshot read(const Path& path);
    /// The children of `parent` whose own child `key` is this text.
    std::vector<std::string> findChildren(const Path& parent, std::string_view key, const std::string& text);
    std::vector<Standing> standings();

    void set(const Path& path, const Snapshot& value);
    std::vector<Refusal> apply(const std::vector<Write>& writes);

private:
    /// Whether an `Expect` finds what it expects.
    bool finds(const Write& expect);
    bool isTaken(const Path& path, const std::string& text);
    void appendEntry(const Write& write);
    void removeEntry(const Write& write);

    sqlite::Connection& connection_;
};

}  // namespace ew

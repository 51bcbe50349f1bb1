/*
 * Runs the store's operations on one SQLite file: SqliteTree does the work, and sqlite::attempt
 * turns a thrown Error into a failed Result.
 */
#include "platform/local/sqlite_store.h"

#include "platform/services/rankings.h"

namespace ew {

Result<Snapshot> SqliteStore::read(const Path& path) {
    return sqlite::attempt<Snapshot>([&] { return tree_.read(path); });
}

Result<std::optional<std::string>> SqliteStore::findChild(const Path& parent, const std::string& key,
                                                          const std::string& text) {
    return sqlite::attempt<std::optional<std::string>>([&] {
        const auto children = tree_.findChildren(parent, key, text);
        return children.empty() ? std::nullopt : std::optional(children.front());
    });
}

Result<std::vector<Refusal>> SqliteStore::commit(const std::vector<Write>& writes) {
    return sqlite::attempt<std::vector<Refusal>>([&] {
        std::vector<Refusal> refusals;
        // A refused write does not undo the others; an exception rolls the whole batch back. The
        // rankings are worked out from the scores just applied and stored in the same transaction,
        // so no reader sees new scores with old rankings.
        connection_.transaction([&] {
            refusals = tree_.apply(writes);
            if (rankings_ == Rankings::WithEverySave && holdsScores(writes)) {
                tree_.apply(rankingWrites(tree_.standings()));
            }
        });
        return refusals;
    });
}

Result<std::vector<Standing>> SqliteStore::standings() {
    return sqlite::attempt<std::vector<Standing>>([&] { return tree_.standings(); });
}

}  // namespace ew

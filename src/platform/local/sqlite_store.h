/*
 * Declares the store that keeps a world in one SQLite file, through a connection of its own and a
 * SqliteTree working on it.
 */
#pragma once

#include "platform/local/sqlite_tree.h"

namespace ew {

class SqliteStore final : public Store {
public:
    enum class Rankings { OnRequest, WithEverySave };

    /// Throws `sqlite::Error`.
    SqliteStore(const std::filesystem::path& file, Rankings rankings) : connection_(file), rankings_(rankings) {}

    Result<Snapshot> read(const Path& path) override;
    Result<std::optional<std::string>> findChild(const Path& parent, const std::string& key,
                                                 const std::string& text) override;
    Result<std::vector<Refusal>> commit(const std::vector<Write>& writes) override;
    Result<std::vector<Standing>> standings() override;

private:
    sqlite::Connection connection_;
    // Refers to connection_, so it has to stay declared after it.
    SqliteTree tree_{connection_};
    Rankings rankings_;
};

}  // namespace ew

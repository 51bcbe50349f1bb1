#pragma once

#include "platform/hosted/postgres.h"
#include "platform/services/store.h"

namespace ew {

/// The JSON tree through the functions of server/schema.sql, with the rights of the role that signs in. Each call is
/// one round trip.
class PostgresStore final : public Store {
public:
    explicit PostgresStore(postgres::Route route);

    Result<Snapshot> read(const Path& path) override;
    Result<std::optional<std::string>> findChild(const Path& parent, const std::string& key,
                                                 const std::string& text) override;
    Result<std::vector<Refusal>> commit(const std::vector<Write>& writes) override;
    /// Leaves out the players without a nickname, whom no board could show.
    Result<std::vector<Standing>> standings() override;

private:
    postgres::Connection connection_;
    /// Tells this store's serials from those of every other, across reconnections.
    std::int64_t run_;
};

}  // namespace ew

#pragma once

#include "platform/local/sqlite.h"
#include "platform/services/chat_link.h"

namespace ew {

/// The chat in the table `messages`, shared by the processes that have the file open.
class SqliteChatLink final : public ChatLink {
public:
    static void createTable(sqlite::Connection& connection);

    /// Throws `sqlite::Error`.
    SqliteChatLink(const std::filesystem::path& file, std::string player)
        : connection_(file), player_(std::move(player)) {}

    Result<> connect() override;
    void disconnect() override {}
    Result<bool> publish(const std::string& channel, const std::string& text) override;
    Result<bool> hasNews() override;
    Result<std::vector<NumberedMessage>> fetch(const std::string& channel, std::int64_t after, int limit) override;

private:
    sqlite::Connection connection_;
    std::string player_;
    std::int64_t dataVersion_ = 0;
};

}  // namespace ew

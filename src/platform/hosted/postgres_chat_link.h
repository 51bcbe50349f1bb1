#pragma once

#include "platform/hosted/postgres.h"
#include "platform/services/chat_link.h"

namespace ew {

/// The chat through the functions of server/schema.sql. The server notifies every listener of a new message, and each
/// then fetches it.
class PostgresChatLink final : public ChatLink {
public:
    explicit PostgresChatLink(postgres::Route route) : connection_(std::move(route)) {}

    Result<> connect() override;
    void disconnect() override { connection_.close(); }
    Result<bool> publish(const std::string& channel, const std::string& text) override;
    Result<bool> hasNews() override { return connection_.takeNotifications(); }
    Result<std::vector<NumberedMessage>> fetch(const std::string& channel, std::int64_t after, int limit) override;

private:
    postgres::Connection connection_;
};

}  // namespace ew

#pragma once

#include <chrono>

#include "platform/hosted/postgres.h"
#include "platform/services/chat_link.h"

namespace ew {

/// The chat through the functions of server/schema.sql. Nothing tells a game of a new message: about once a second it
/// asks for those after the newest that it has, so that its connection holds the server's only while it asks, and a
/// line of another player shows within a second or so. A player's own line shows as soon as it is stored.
class PostgresChatLink final : public ChatLink {
public:
    static constexpr std::chrono::milliseconds kPollPause{1000};

    explicit PostgresChatLink(postgres::Route route) : connection_(std::move(route)) {}

    Result<> connect() override;
    void disconnect() override { connection_.close(); }
    Result<bool> publish(const std::string& channel, const std::string& text) override;
    /// Yes once each `kPollPause`, without asking the server.
    Result<bool> hasNews() override;
    Result<std::vector<NumberedMessage>> fetch(const std::string& channel, std::int64_t after, int limit) override;

private:
    postgres::Connection connection_;
    std::chrono::steady_clock::time_point nextPoll_;
};

}  // namespace ew

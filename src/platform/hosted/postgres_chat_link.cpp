#include "platform/hosted/postgres_chat_link.h"

namespace ew {

// Signing in is the test: the connection keeps no state of the chat's, and a connection that the pooler has closed in
// the meantime is made again by the next request.
Result<> PostgresChatLink::connect() {
    return connection_.open();
}

Result<bool> PostgresChatLink::publish(const std::string& channel, const std::string& text) {
    const auto accepted = connection_.query("SELECT emberwand.publish($1, $2)", {channel, text});
    if (!accepted) return accepted.failure();
    return accepted->text(0, 0) == "t";
}

Result<bool> PostgresChatLink::hasNews() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextPoll_) return false;
    nextPoll_ = now + kPollPause;
    return true;
}

Result<std::vector<NumberedMessage>> PostgresChatLink::fetch(const std::string& channel, std::int64_t after,
                                                             int limit) {
    const auto rows =
        connection_.query("SELECT number, sender, text FROM emberwand.history($1, $2, $3) ORDER BY number",
                          {channel, std::to_string(after), std::to_string(limit)});
    if (!rows) return rows.failure();
    std::vector<NumberedMessage> messages;
    for (int row = 0; row < rows->count(); ++row) {
        messages.push_back({rows->number(row, 0), {rows->text(row, 1), rows->text(row, 2)}});
    }
    return messages;
}

}  // namespace ew

#include "platform/hosted/postgres_chat_link.h"

namespace ew {

// Only this makes a connection: one made in passing would not be listening.
Result<> PostgresChatLink::connect() {
    if (const auto listening = connection_.query("LISTEN emberwand_chat"); !listening) return listening.failure();
    return Done{};
}

Result<bool> PostgresChatLink::publish(const std::string& channel, const std::string& text) {
    const auto accepted = connection_.run("SELECT emberwand.publish($1, $2)", {channel, text});
    if (!accepted) return accepted.failure();
    return accepted->text(0, 0) == "t";
}

Result<std::vector<NumberedMessage>> PostgresChatLink::fetch(const std::string& channel, std::int64_t after,
                                                             int limit) {
    const auto rows = connection_.run("SELECT number, sender, text FROM emberwand.history($1, $2, $3) ORDER BY number",
                                      {channel, std::to_string(after), std::to_string(limit)});
    if (!rows) return rows.failure();
    std::vector<NumberedMessage> messages;
    for (int row = 0; row < rows->count(); ++row) {
        messages.push_back({rows->number(row, 0), {rows->text(row, 1), rows->text(row, 2)}});
    }
    return messages;
}

}  // namespace ew

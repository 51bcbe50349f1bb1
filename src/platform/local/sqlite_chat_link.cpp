/*
 * Keeps chat messages in a SQLite table, numbered from 1 within each channel. Processes learn of
 * each other's messages by polling: hasNews tells that the file has changed, and fetch then reads
 * what follows a known number.
 */
#include "platform/local/sqlite_chat_link.h"

#include <algorithm>
#include <utility>

#include "platform/local/sqlite_tree.h"
#include "platform/services/rankings.h"

namespace ew {

void SqliteChatLink::createTable(sqlite::Connection& connection) {
    connection.runScript(
        "CREATE TABLE messages (channel TEXT, number INTEGER, sender TEXT NOT NULL, text TEXT NOT NULL,"
        "                       PRIMARY KEY (channel, number)) WITHOUT ROWID");
}

Result<> SqliteChatLink::connect() {
    // Proves that the file can be read, and also records the current data version, so the next
    // hasNews reports only later changes.
    if (const Result<bool> readable = hasNews(); !readable) return readable.failure();
    return Done{};
}

Result<bool> SqliteChatLink::publish(const std::string& channel, const std::string& text) {
    return sqlite::attempt<bool>([&] {
        if (bannedFromChat(SqliteTree(connection_).read(Path(kPlayersNode).child(player_) / "ban"))) return false;
        // The write lock spans both statements, so two processes cannot pick the same number. In
        // an empty channel max is NULL and the first number is 0 + 1 = 1. If kKeptMessages were 3,
        // storing number 10 would delete up to 7 and keep 8, 9 and 10.
        connection_.transaction([&] {
            connection_.run(
                "INSERT INTO messages SELECT ?1, coalesce(max(number), 0) + 1, ?2, ?3 FROM messages WHERE channel = ?1",
                channel, player_, text);
            connection_.run(
                "DELETE FROM messages"
                " WHERE channel = ?1 AND number <= (SELECT max(number) FROM messages WHERE channel = ?1) - ?2",
                channel, kKeptMessages);
        });
        return true;
    });
}

Result<bool> SqliteChatLink::hasNews() {
    return sqlite::attempt<bool>([&] {
        // This number changes when another connection commits anything to the file, not just a
        // message; commits on this connection leave it as it is.
        const std::int64_t version = connection_.number("PRAGMA data_version");
        return std::exchange(dataVersion_, version) != version;
    });
}

Result<std::vector<NumberedMessage>> SqliteChatLink::fetch(const std::string& channel, std::int64_t after, int limit) {
    return sqlite::attempt<std::vector<NumberedMessage>>([&] {
        // Descending order makes the limit keep the newest: after 5, with 20 stored last and a
        // limit of 10, it reads 20 down to 11. The reversal below puts them back in order.
        auto rows = connection_.query(
            "SELECT number, sender, text FROM messages WHERE channel = ?1 AND number > ?2"
            " ORDER BY number DESC LIMIT ?3",
            channel, after, limit);
        std::vector<NumberedMessage> messages;
        while (rows.next()) messages.push_back({rows.number(0), {rows.text(1), rows.text(2)}});
        std::ranges::reverse(messages);
        return messages;
    });
}

}  // namespace ew

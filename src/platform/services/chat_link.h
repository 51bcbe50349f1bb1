#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/result.h"
#include "platform/services/chat.h"
#include "platform/services/snapshot.h"

namespace ew {

struct NumberedMessage {
    /// Above 0. Within a channel, messages become visible in the order of their numbers.
    std::int64_t number = 0;
    ChatMessage message;
};

/// Whether a player's `ban` node keeps them out of the chat: banned from it, or suspended.
inline bool bannedFromChat(const Snapshot& ban) {
    return ban.child("chatban").text() == "1" || ban.child("userban").text() == "1";
}

/// The connection under a `Chat`, as the signed-in player. Every call blocks, for a bounded time, and one thread calls
/// at a time. Any failure counts as a lost connection, after which `connect` is called again.
class ChatLink {
public:
    /// How many messages of a channel a world keeps.
    static constexpr int kKeptMessages = 200;

    virtual ~ChatLink() = default;

    virtual Result<> connect() = 0;
    virtual void disconnect() = 0;
    /// False when the player is banned from the chat or suspended. A hosted world also refuses a player's line that is
    /// not in the game's form with the player's own nickname and id.
    virtual Result<bool> publish(const std::string& channel, const std::string& text) = 0;
    /// Whether another connection may have published since the last call. It is asked many times a second, so it does
    /// not wait for a server.
    virtual Result<bool> hasNews() = 0;
    /// The newest `limit` of the messages numbered above `after`, oldest first.
    virtual Result<std::vector<NumberedMessage>> fetch(const std::string& channel, std::int64_t after, int limit) = 0;
};

}  // namespace ew

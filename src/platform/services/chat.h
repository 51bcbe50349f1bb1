#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/reply.h"

namespace ew {

struct ChatMessage {
    /// The id of the signed-in player who published it, stamped by the service.
    std::string sender;
    std::string text;
};

enum class DisconnectCause { ByClient, ConnectionLost };

/// Hears the chat's events, on the main thread, inside `Chat::service`.
class ChatListener {
public:
    /// Also after every reconnection.
    virtual void onConnected() = 0;
    virtual void onDisconnected(DisconnectCause cause) = 0;
    /// Oldest first. No message is delivered twice, not even after a reconnection.
    virtual void onMessages(const std::string& channel, const std::vector<ChatMessage>& messages) = 0;

protected:
    ~ChatListener() = default;
};

/// The world's chat, as the signed-in player. Once connected it reconnects by itself until it is told to disconnect.
class Chat {
public:
    /// In bytes.
    static constexpr std::size_t kLongestMessage = 1024;

    virtual ~Chat() = default;

    virtual void connect(const std::string& appVersion, const std::string& userName) = 0;
    virtual void disconnect() = 0;
    /// Delivers the newest `history` messages, then every new one. Subscribing again to the channel changes nothing.
    virtual void subscribe(const std::string& channel, int history) = 0;
    /// Fails without a connection, for a player banned from the chat or suspended, and for a message that is too long.
    /// The message comes back through the subscription like any other.
    virtual Reply<> publish(const std::string& channel, const std::string& text) = 0;
    /// Call it once a frame. It never blocks.
    virtual void service(ChatListener& listener) = 0;
    /// Blocks until what was asked so far is done, so that the next `service` tells of it.
    virtual void settle() = 0;
};

}  // namespace ew

#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/worker.h"
#include "platform/services/chat.h"
#include "platform/services/chat_link.h"

namespace ew {

/// Keeps the promises of `Chat` over any `ChatLink`.
///
/// It works in rounds, one at a time: `service` starts one on a worker thread and tells of it in a later frame, and
/// `settle` runs one itself.
class LinkedChat final : public Chat {
public:
    explicit LinkedChat(std::unique_ptr<ChatLink> link) : link_(std::move(link)) {}

    void connect(const std::string& appVersion, const std::string& userName) override;
    void disconnect() override;
    void subscribe(const std::string& channel, int history) override;
    Reply<> publish(const std::string& channel, const std::string& text) override;
    void service(ChatListener& listener) override;
    void settle() override;

private:
    using Event = std::function<void(ChatListener&)>;
    using Events = std::vector<Event>;

    struct Outgoing {
        std::string channel;
        std::string text;
        Answer<> answer;
    };

    /// What the main thread asks of a round.
    struct Orders {
        bool online = false;
        /// The history wanted of each channel.
        std::map<std::string, int> subscriptions;
        std::vector<Outgoing> outgoing;
    };

    Orders takeOrders();
    void collectRound();
    bool roundIsDue() const;

    Events runRound(const Orders& orders);
    Result<> exchange(const Orders& orders, bool catchUp, Events& events);
    Result<> receive(const std::string& channel, int history, Events& events);
    void hangUp(DisconnectCause cause, Events& events);

    // The main thread's.
    Orders orders_;
    bool ordersChanged_ = false;
    std::optional<Reply<Events>> round_;
    std::chrono::steady_clock::time_point lastRound_;
    Events events_;

    // The running round's.
    std::unique_ptr<ChatLink> link_;
    bool connected_ = false;
    /// The number of the newest message seen in each channel.
    std::map<std::string, std::int64_t> seen_;

    Worker worker_;
};

}  // namespace ew

/*
 * Runs a chat over a link in rounds. Calls from the main thread change `orders_`, and a round
 * takes a copy of them, then connects, fetches, publishes or hangs up. What the listener should
 * hear is gathered as events, which `service` tells on its caller's thread. The link, `connected_`
 * and `seen_` have no lock, so a round may start only once the one before it is collected.
 */
#include "platform/services/linked_chat.h"

#include <algorithm>
#include <utility>

#include "platform/engine/log.h"

namespace ew {
namespace {

using namespace std::chrono_literals;

constexpr auto kListenPause = 100ms;
constexpr auto kReconnectPause = 2s;

Failure notConnected() {
    return {"the chat is not connected"};
}

}  // namespace

// The world knows who is signed in, and stamps the messages with that and not with a name that the client gives.
void LinkedChat::connect(const std::string& /*appVersion*/, const std::string& /*userName*/) {
    orders_.online = true;
    ordersChanged_ = true;
}

void LinkedChat::disconnect() {
    orders_.online = false;
    ordersChanged_ = true;
}

void LinkedChat::subscribe(const std::string& channel, int history) {
    // `emplace` keeps the first entry: subscribing again does not change the history wanted.
    orders_.subscriptions.emplace(channel, std::clamp(history, 0, ChatLink::kKeptMessages));
    ordersChanged_ = true;
}

Reply<> LinkedChat::publish(const std::string& channel, const std::string& text) {
    if (!orders_.online) return Reply<>::immediate(notConnected());
    if (text.size() > kLongestMessage) return Reply<>::immediate(Failure{"the message is too long"});
    ordersChanged_ = true;
    return orders_.outgoing.emplace_back(Outgoing{channel, text}).answer.reply();
}

void LinkedChat::service(ChatListener& listener) {
    if (round_ && round_->ready()) collectRound();
    // The queue is emptied before the walk, so that a listener which calls back into the chat
    // cannot change the list being walked.
    for (const Event& event : std::exchange(events_, {})) event(listener);
    if (round_ || !roundIsDue()) return;
    // The capture takes the orders here, on the main thread; the worker never reads `orders_`.
    round_ = worker_.run<Events>([this, orders = takeOrders()] { return runRound(orders); });
}

// The events of this round wait in `events_` until the next `service`.
void LinkedChat::settle() {
    if (round_) collectRound();
    if (!ordersChanged_ && !orders_.online) return;
    std::ranges::move(runRound(takeOrders()), std::back_inserter(events_));
}

bool LinkedChat::roundIsDue() const {
    if (ordersChanged_) return true;
    // An idle chat that is online polls every 100 ms while connected, and tries to connect every 2
    // s otherwise. Reading `connected_` is sound here because `service` asks only when no round is
    // running.
    return orders_.online &&
           std::chrono::steady_clock::now() - lastRound_ >= (connected_ ? kListenPause : kReconnectPause);
}

LinkedChat::Orders LinkedChat::takeOrders() {
    ordersChanged_ = false;
    lastRound_ = std::chrono::steady_clock::now();
    // Subscriptions are copied, since each round needs them all. Outgoing messages are handed
    // over, so that each belongs to one round.
    return {orders_.online, orders_.subscriptions, std::exchange(orders_.outgoing, {})};
}

void LinkedChat::collectRound() {
    Result<Events> events = std::exchange(round_, {})->get();
    if (events) {
        std::ranges::move(*events, std::back_inserter(events_));
    } else {
        log::error("The chat failed: {}", events.error());
    }
}

LinkedChat::Events LinkedChat::runRound(const Orders& orders) {
    Events events;
    const bool connecting = orders.online && !connected_;
    if (connecting && link_->connect()) {
        connected_ = true;
        events.emplace_back([](ChatListener& listener) { listener.onConnected(); });
    }
    if (connected_) {
        // This also runs when the chat is going offline, so messages published before `disconnect`
        // are sent before the link is hung up.
        if (const Result<> exchanged = exchange(orders, connecting, events); !exchanged) {
            log::warning("The chat's connection is lost: {}", exchanged.error());
            hangUp(DisconnectCause::ConnectionLost, events);
        } else if (!orders.online) {
            hangUp(DisconnectCause::ByClient, events);
        }
    }
    // Only those still unanswered hear this.
    for (const Outgoing& message : orders.outgoing) message.answer.give(notConnected());
    return events;
}

Result<> LinkedChat::exchange(const Orders& orders, bool catchUp, Events& events) {
    const Result<bool> news = link_->hasNews();
    if (!news) return news.failure();
    for (const auto& [channel, history] : orders.subscriptions) {
        // Without news, a channel already joined is skipped, except right after connecting, when
        // messages may have been missed.
        if (!catchUp && !*news && seen_.contains(channel)) continue;
        if (Result<> received = receive(channel, history, events); !received) return received;
    }
    for (const Outgoing& message : orders.outgoing) {
        const Result<bool> accepted = link_->publish(message.channel, message.text);
        if (!accepted) return accepted.failure();
        message.answer.give(*accepted ? Result<>(Done{}) : Failure{"the player is banned from the chat or suspended"});
        // Fetching at once tells the listener of the message in this same round. A channel not yet
        // joined is left out, as this would join it without the history that a subscription wants.
        if (!seen_.contains(message.channel)) continue;
        if (Result<> received = receive(message.channel, 0, events); !received) return received;
    }
    return Done{};
}

Result<> LinkedChat::receive(const std::string& channel, int history, Events& events) {
    const bool joining = !seen_.contains(channel);
    // Joining takes one message even where no history is wanted, to learn where the new ones begin.
    auto fetched = joining ? link_->fetch(channel, 0, std::max(history, 1))
                           : link_->fetch(channel, seen_[channel], ChatLink::kKeptMessages);
    if (!fetched) return fetched.failure();
    // Makes an entry even if nothing was fetched, so an empty channel counts as joined from number
    // 0 and its first message is told as new.
    std::int64_t& seen = seen_[channel];
    if (fetched->empty()) return Done{};
    seen = fetched->back().number;
    if (joining && history == 0) return Done{};

    std::vector<ChatMessage> messages;
    for (NumberedMessage& numbered : *fetched) messages.push_back(std::move(numbered.message));
    events.emplace_back(
        [channel, messages = std::move(messages)](ChatListener& listener) { listener.onMessages(channel, messages); });
    return Done{};
}

// `seen_` is kept, so that after a reconnect each channel goes on from the last message seen.
void LinkedChat::hangUp(DisconnectCause cause, Events& events) {
    link_->disconnect();
    connected_ = false;
    events.emplace_back([cause](ChatListener& listener) { listener.onDisconnected(cause); });
}

}  // namespace ew

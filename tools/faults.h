/*
 * Puts a switchable failure between a world and its database and chat connections. Each wrapper
 * owns the connection beneath it and sends its calls through one shared helper, which reads an
 * atomic switch and then either answers with an unreachable failure or forwards the call. The
 * switches live in WorldFaults. The wrappers and the functions that make them only refer back to
 * it, so a WorldFaults must outlive each world opened with its options.
 */
#pragma once

#include <atomic>
#include <memory>

#include "platform/services/world.h"

namespace ew {

/// Switches that make a world's services fail until they are switched back. They outlive the worlds they are put into.
struct WorldFaults {
    // Atomic, so that it can be flipped on one thread while a connection reads it on another.
    std::atomic<bool> database = false;
    std::atomic<bool> chat = false;

    // Takes the options by value and returns the changed copy, so the caller's own options stay
    // without faults.
    WorldOptions injectedInto(WorldOptions options) const;
};

/// Passes calls on to a connection, unless its switch is on.
template <class Connection>
class Faulty : public Connection {
public:
    Faulty(std::unique_ptr<Connection> inner, const std::atomic<bool>& failing)
        : inner_(std::move(inner)), failing_(failing) {}

protected:
    // Parameters and Arguments are deduced apart because they differ in form: read declares `const
    // Path&`, while the argument deduces as plain `Path`. A single pack for both would not
    // compile.
    template <class T, class... Parameters, class... Arguments>
    Result<T> pass(Result<T> (Connection::*call)(Parameters...), const Arguments&... arguments) {
        // Looked at only before the call, so one already under way runs to its end when the switch
        // flips.
        if (failing_) return Failure{"the service is switched off", Failure::Cause::Unreachable};
        return (*inner_.*call)(arguments...);
    }

    std::unique_ptr<Connection> inner_;

private:
    // A reference, not a copy: flipping the switch reaches connections that are already open.
    const std::atomic<bool>& failing_;
};

class FaultyStore final : public Faulty<Store> {
public:
    using Faulty::Faulty;

    Result<Snapshot> read(const Path& path) override { return pass(&Store::read, path); }
    Result<std::optional<std::string>> findChild(const Path& parent, const std::string& key,
                                                 const std::string& text) override {
        return pass(&Store::findChild, parent, key, text);
    }
    Result<std::vector<Refusal>> commit(const std::vector<Write>& writes) override {
        return pass(&Store::commit, writes);
    }
    Result<std::vector<Standing>> standings() override { return pass(&Store::standings); }
};

class FaultyChatLink final : public Faulty<ChatLink> {
public:
    using Faulty::Faulty;

    Result<> connect() override { return pass(&ChatLink::connect); }
    // Goes round the switch: it returns nothing that could carry a failure, and a link must still
    // close while chat is off.
    void disconnect() override { inner_->disconnect(); }
    Result<bool> publish(const std::string& channel, const std::string& text) override {
        return pass(&ChatLink::publish, channel, text);
    }
    Result<bool> hasNews() override { return pass(&ChatLink::hasNews); }
    Result<std::vector<NumberedMessage>> fetch(const std::string& channel, std::int64_t after, int limit) override {
        return pass(&ChatLink::fetch, channel, after, limit);
    }
};

/// Wrappers that the options already hold stay, between these and the real connections.
inline WorldOptions WorldFaults::injectedInto(WorldOptions options) const {
    // The old wrapper is copied into the lambda before the assignment replaces it, so `inner` does
    // not call itself. It is called without a test and must therefore be set.
    options.wrapStore = [this, inner = options.wrapStore](std::unique_ptr<Store> store) {
        return std::make_unique<FaultyStore>(inner(std::move(store)), database);
    };
    options.wrapChat = [this, inner = options.wrapChat](std::unique_ptr<ChatLink> link) {
        return std::make_unique<FaultyChatLink>(inner(std::move(link)), chat);
    };
    return options;
}

}  // namespace ew

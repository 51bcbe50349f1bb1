#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/result.h"
#include "platform/services/settings.h"

struct pg_conn;
struct pg_result;

/// A thin owner of libpq's handles, which never waits for a server without a bound.
namespace ew::postgres {

using Time = std::chrono::steady_clock::time_point;

/// Where a connection goes, and how long it waits there.
struct Route {
    HostedSettings server;
    /// For a connection to be made, and again for each statement. The server gives up a statement after this, and the
    /// answer is awaited a little longer, so a statement whose answer never came was stored only if the line was lost.
    std::chrono::milliseconds patience = std::chrono::seconds(4);
    /// No wait goes on past this. Any thread may bring it forward, for all copies of the route.
    std::shared_ptr<std::atomic<Time>> closingTime = std::make_shared<std::atomic<Time>>(Time::max());
};

/// Where connections made with these settings go.
const std::string& hostOf(const HostedSettings& server);
/// The settings' own, or else "verify-full" for every host but this machine.
std::string sslModeOf(const HostedSettings& server);

class Rows {
public:
    explicit Rows(pg_result* result) : result_(result) {}

    int count() const;
    std::string text(int row, int column) const;
    std::int64_t number(int row, int column) const;

private:
    friend class Connection;

    struct Clear {
        void operator()(pg_result* result) const;
    };

    std::unique_ptr<pg_result, Clear> result_;
};

/// One thread uses it at a time. No failure's message holds the password. It keeps nothing in the server's session, and
/// its statements are unnamed, so the pooler in front of a server may serve each transaction with another of the
/// server's connections, and hold none of them for it in between.
class Connection {
public:
    /// Why the last `open` failed.
    enum class Obstacle { Unreachable, Credentials, Certificate, Refused };

    explicit Connection(Route route) : route_(std::move(route)) {}

    /// Connects, unless the connection still stands.
    Result<> open();
    void close() { handle_.reset(); }
    Obstacle obstacle() const { return obstacle_; }

    /// One statement, one transaction, one round trip. The values fill $1, $2, … After a failure the statement may
    /// still have been carried out.
    Result<Rows> run(const char* sql, std::initializer_list<std::string> values = {});
    /// `open`, then `run`.
    Result<Rows> query(const char* sql, std::initializer_list<std::string> values = {});

    /// What the server keeps in place of a role's password. The connection must be open.
    Result<std::string> scramVerifier(const std::string& role, const std::string& password);

private:
    struct Finish {
        void operator()(pg_conn* handle) const;
    };

    void beginConnecting();
    /// Takes in what has arrived, and so notices a server that has gone.
    Result<> receive();
    Result<> await(short events, Time deadline);
    Result<Rows> awaitRows(Time deadline);
    /// Closes the connection, and gives libpq's reason.
    Failure lose();

    Route route_;
    std::unique_ptr<pg_conn, Finish> handle_;
    Obstacle obstacle_ = Obstacle::Unreachable;
    /// After a wait in vain, requests fail at once for a while, so that a queue of them does not wait one by one.
    Time restingUntil_;
};

}  // namespace ew::postgres

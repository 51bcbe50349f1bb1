/*
 * Builds a world on PostgreSQL out of a sign-in, a queued store and a chat link, which connect by
 * routes to one server. A game's sign-in runs on a worker thread and compares schema versions;
 * `checkSchema` makes the same comparison without a world. Publishing rankings and adding a player
 * block the caller and use the operator's route, which has a time limit of its own.
 */
#include "platform/hosted/hosted_world.h"

#include <fmt/core.h>

#include <random>

#include "platform/engine/log.h"
#include "platform/engine/worker.h"
#include "platform/hosted/postgres_chat_link.h"
#include "platform/hosted/postgres_store.h"
#include "platform/services/linked_chat.h"
#include "platform/services/queued_database.h"
#include "platform/services/rankings.h"
#include "platform/services/sign_in.h"

namespace ew {
namespace {

using namespace std::chrono_literals;
using postgres::Connection;
using postgres::Route;

constexpr int kSchemaVersion = 4;
/// An operator's request may span every player.
constexpr auto kOperatorPatience = 30s;
/// What is left to requests under way when the world is closed. Quitting has waited for its commits by then.
constexpr auto kClosingGrace = 300ms;

std::string randomPassword() {
    constexpr int kWords = 6;
    std::random_device entropy("/dev/urandom");
    std::string password;
    // Each draw gives 32 bits as 8 hex digits, padded with zeros, so that the password is 6 * 8 =
    // 48 digits long.
    for (int word = 0; word < kWords; ++word) password += fmt::format("{:08x}", entropy());
    return password;
}

const char* explain(Connection::Obstacle obstacle) {
    switch (obstacle) {
        case Connection::Obstacle::Credentials: return "아이디 또는 비밀번호가 올바르지 않습니다.";
        case Connection::Obstacle::Certificate: return "서버의 보안 인증서를 확인할 수 없습니다.";
        case Connection::Obstacle::Refused: return "서버가 접속을 거부했습니다. 나중에 다시 시도하세요.";
        case Connection::Obstacle::Unreachable: break;
    }
    return "서버에 연결할 수 없습니다. 나중에 다시 시도하세요.";
}

/// The server's own sign-in is the proof: the player is the role that it let in.
Result<Account> signInOver(const Route& route) {
    Connection connection(route);
    if (const Result<> opened = connection.open(); !opened) {
        // The log keeps the technical reason; the player gets a sentence chosen by the kind of
        // obstacle.
        log::warning("The sign-in failed: {}", opened.error());
        return Failure{explain(connection.obstacle())};
    }
    const auto role = connection.run("SELECT player, schema_version FROM emberwand.sign_in()");
    if (!role) {
        log::warning("The sign-in failed: {}", role.error());
        return Failure{"서버에서 게임 정보를 찾을 수 없습니다."};
    }
    // The version is the second column here, and the first in `checkSchema`, which selects nothing
    // else.
    if (role->number(0, 1) != kSchemaVersion) return Failure{"서버와 게임의 버전이 다릅니다."};
    return Account{role->text(0, 0), role->text(0, 0)};
}

class HostedSignIn final : public SignIn {
public:
    explicit HostedSignIn(Route route) : route_(std::move(route)) {}

    Reply<Account> signIn() override {
        return worker_.run<Account>([this] { return signInOver(route_); });
    }

private:
    Route route_;
    // Declared after the route, so it is destroyed first and joins a running sign-in while the
    // route it reads still exists.
    Worker worker_;
};

class HostedWorld final : public World {
public:
    HostedWorld(const HostedSettings& server, const WorldOptions& options)
        : route_{server},
          signIn_(route_),
          database_(options.wrapStore(std::make_unique<PostgresStore>(options.console ? operatorRoute() : route_))),
          chat_(options.wrapChat(std::make_unique<PostgresChatLink>(route_))) {}

    // Runs before the members are destroyed: the deadline is set while the sign-in, the database
    // and the chat may still have requests to end.
    ~HostedWorld() override { *route_.closingTime = std::chrono::steady_clock::now() + kClosingGrace; }

    Database& database() override { return database_; }
    Chat& chat() override { return chat_; }
    SignIn& signIn() override { return signIn_; }

    Result<> publishRankings() override {
        // A store of its own, apart from the queue, since the queued one uses the player's route
        // unless the world was opened for a console.
        PostgresStore store(operatorRoute());
        return ew::publishRankings(store);
    }

    Result<HostedSettings> addPlayer(const std::string& id) override {
        if (!isLegalKey(id)) return Failure{"a player's id is not empty and holds no control character or / . # $ [ ]"};
        HostedSettings player = route_.server;
        player.user = id;
        player.password = randomPassword();
        // The player's settings are a copy of this world's, so the operator's host has to be taken
        // out.
        player.operatorHost.clear();

        Connection connection(operatorRoute());
        if (const Result<> opened = connection.open(); !opened) return opened.failure();
        // `add_player` is given a verifier made from the password; the password itself is handed
        // back in the settings, and nothing here stores it.
        const Result<std::string> verifier = connection.scramVerifier(id, player.password);
        if (!verifier) return verifier.failure();
        const auto added = connection.run("SELECT emberwand.add_player($1, $2)", {id, *verifier});
        if (!added) return added.failure();
        return player;
    }

private:
    Route operatorRoute() const { return {route_.server, kOperatorPatience, route_.closingTime}; }

    Route route_;
    HostedSignIn signIn_;
    QueuedDatabase database_;
    LinkedChat chat_;
};

}  // namespace

Result<> checkSchema(const HostedSettings& server) {
    Connection connection({server, kOperatorPatience});
    if (const Result<> opened = connection.open(); !opened) return opened.failure();
    const auto version = connection.run("SELECT schema_version FROM emberwand.sign_in()");
    if (!version) return version.failure();
    if (version->number(0, 0) == kSchemaVersion) return Done{};
    return Failure{
        fmt::format("the world has schema {}, and this build knows only schema {}: server/start upgrades an "
                    "older world in place",
                    version->number(0, 0), kSchemaVersion)};
}

std::unique_ptr<World> openHostedWorld(const HostedSettings& server, const WorldOptions& options) {
    return std::make_unique<HostedWorld>(server, options);
}

}  // namespace ew

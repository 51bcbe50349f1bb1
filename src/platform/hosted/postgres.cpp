#include "platform/hosted/postgres.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <libpq-fe.h>
#include <poll.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace ew::postgres {
namespace {

using namespace std::chrono_literals;
using Obstacle = Connection::Obstacle;

constexpr auto kRest = 1s;
/// How much longer than the server this side waits for a statement's answer: the server gives up at the patience, and
/// then answers that it did.
constexpr auto kAnswerGrace = 2s;
/// How soon a wait notices that the closing time was brought forward.
constexpr auto kWaitSlice = 50ms;
constexpr const char* kSystemAuthorities = "/etc/ssl/certs/ca-certificates.crt";

Time now() {
    return std::chrono::steady_clock::now();
}

Failure noAnswer() {
    return {"the server does not answer", Failure::Cause::Unreachable};
}

/// By the class and code of the server's own error.
Failure::Cause causeOf(std::string_view code) {
    if (code == "53100") return Failure::Cause::NoSpace;
    if (code.starts_with("57P")) return Failure::Cause::Unreachable;
    const bool refused = code == "42501" || code == "P0001" || code.starts_with("22") || code.starts_with("23") ||
                         code.starts_with("28");
    return refused ? Failure::Cause::Refused : Failure::Cause::Unknown;
}

/// A socket folder is on this machine too.
bool isThisMachine(const std::string& host) {
    if (host.starts_with('/')) return true;
    if (in_addr address{}; inet_pton(AF_INET, host.c_str(), &address) == 1) {
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    }
    return host == "localhost" || host == "::1";
}

bool isReady(int socket, short events, std::chrono::milliseconds wait) {
    pollfd watched{.fd = socket, .events = events};
    return poll(&watched, 1, static_cast<int>(wait.count())) > 0;
}

std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

/// A failed connection has no error code, only a text in which the server's code is quoted.
Obstacle obstacleOf(const pg_conn* handle) {
    const std::string_view reason = PQerrorMessage(handle);
    const auto says = [&](std::string_view words) { return reason.find(words) != std::string_view::npos; };
    // The pooler in front of a server answers a wrong password or an unknown player in words of its own.
    if (says("28P01") || says("SASL authentication failed") || says("no such user") ||
        PQconnectionNeedsPassword(handle)) {
        return Obstacle::Credentials;
    }
    if (says("FATAL")) return Obstacle::Refused;
    return says("SSL") || says("certificate") ? Obstacle::Certificate : Obstacle::Unreachable;
}

/// PostgreSQL's text holds neither a zero byte nor broken UTF-8. The mended text is never the longer one.
std::string storable(const std::string& text) {
    std::string mended;
    if (utf8::is_valid(text.begin(), text.end())) {
        mended = text;
    } else {
        // The blank ends a sequence that is cut off, on which the library would throw.
        const std::string ended = text + ' ';
        utf8::replace_invalid(ended.begin(), ended.end(), std::back_inserter(mended), '?');
        mended.pop_back();
    }
    std::ranges::replace(mended, '\0', '?');
    return mended;
}

}  // namespace

const std::string& hostOf(const HostedSettings& server) {
    return server.operatorHost.empty() ? server.host : server.operatorHost;
}

std::string sslModeOf(const HostedSettings& server) {
    if (!server.sslMode.empty()) return server.sslMode;
    return isThisMachine(hostOf(server)) ? "prefer" : "verify-full";
}

void Rows::Clear::operator()(pg_result* result) const {
    PQclear(result);
}

int Rows::count() const {
    return PQntuples(result_.get());
}

std::string Rows::text(int row, int column) const {
    const char* value = PQgetvalue(result_.get(), row, column);
    return value ? value : "";
}

std::int64_t Rows::number(int row, int column) const {
    return std::strtoll(text(row, column).c_str(), nullptr, 10);
}

void Connection::Finish::operator()(pg_conn* handle) const {
    PQfinish(handle);
}

void Connection::beginConnecting() {
    const HostedSettings& server = route_.server;
    const std::string sslMode = sslModeOf(server);
    const bool trustsSystem = server.sslRootCert.empty() && sslMode.starts_with("verify");
    const std::pair<const char*, std::string> parameters[] = {
        {"host", hostOf(server)},
        {"port", std::to_string(server.port)},
        {"dbname", server.database},
        {"user", server.user},
        {"password", server.password},
        {"sslmode", sslMode},
        {"sslrootcert", trustsSystem ? kSystemAuthorities : server.sslRootCert},
        {"gssencmode", "disable"},
        {"client_encoding", "UTF8"},
        {"application_name", "emberwand"},
        // A statement that this side has given up on should not go on holding locks.
        {"options", fmt::format("-c statement_timeout={}", route_.patience.count())},
        // A connection waiting for its next request would otherwise never learn that the line is dead.
        {"keepalives_idle", "15"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "3"},
    };
    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (const auto& [key, value] : parameters) {
        keys.push_back(key);
        values.push_back(value.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    handle_.reset(PQconnectStartParams(keys.data(), values.data(), 0));
    PQsetErrorVerbosity(handle_.get(), PQERRORS_VERBOSE);
    PQsetNoticeProcessor(
        handle_.get(), [](void*, const char*) {}, nullptr);
}

Result<> Connection::open() {
    if (handle_ && receive()) return Done{};
    obstacle_ = Obstacle::Unreachable;
    if (now() < restingUntil_) return noAnswer();

    const Time deadline = now() + route_.patience;
    beginConnecting();
    auto state = PQstatus(handle_.get()) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    for (; state != PGRES_POLLING_OK; state = PQconnectPoll(handle_.get())) {
        if (state == PGRES_POLLING_FAILED) {
            obstacle_ = obstacleOf(handle_.get());
            return lose();
        }
        if (Result<> ready = await(state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline); !ready) return ready;
    }
    if (PQsetnonblocking(handle_.get(), 1) != 0) return lose();
    return Done{};
}

Result<Rows> Connection::query(const char* sql, std::initializer_list<std::string> values) {
    if (const Result<> opened = open(); !opened) return opened.failure();
    return run(sql, values);
}

Result<Rows> Connection::run(const char* sql, std::initializer_list<std::string> values) {
    if (!handle_) return Failure{"there is no connection to the server", Failure::Cause::Unreachable};
    std::vector<std::string> texts;
    std::vector<const char*> pointers;
    std::ranges::transform(values, std::back_inserter(texts), storable);
    std::ranges::transform(texts, std::back_inserter(pointers), &std::string::c_str);

    const int count = static_cast<int>(pointers.size());
    if (!PQsendQueryParams(handle_.get(), sql, count, nullptr, pointers.data(), nullptr, nullptr, 0)) return lose();
    Result<Rows> rows = awaitRows(now() + route_.patience + kAnswerGrace);
    if (!rows) return rows;
    const pg_result* result = rows->result_.get();
    if (PQresultStatus(result) == PGRES_TUPLES_OK || PQresultStatus(result) == PGRES_COMMAND_OK) return rows;
    const char* reason = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return Failure{firstLine(reason ? reason : PQresultErrorMessage(result)), causeOf(code ? code : "")};
}

/// The last result counts, since a statement's rows arrive before its transaction is known to be stored.
Result<Rows> Connection::awaitRows(Time deadline) {
    Rows last(nullptr);
    while (true) {
        const int unsent = PQflush(handle_.get());
        if (unsent < 0) return lose();
        if (unsent > 0 || PQisBusy(handle_.get())) {
            const Result<> ready = await(unsent > 0 ? POLLIN | POLLOUT : POLLIN, deadline);
            if (!ready) return ready.failure();
            if (!PQconsumeInput(handle_.get())) return lose();
        } else if (pg_result* result = PQgetResult(handle_.get())) {
            last = Rows(result);
        } else if (PQstatus(handle_.get()) == CONNECTION_OK) {
            return last;
        } else {
            return lose();
        }
    }
}

Result<> Connection::await(short events, Time deadline) {
    while (now() < std::min(deadline, route_.closingTime->load())) {
        if (isReady(PQsocket(handle_.get()), events, kWaitSlice)) return Done{};
    }
    close();
    restingUntil_ = now() + kRest;
    return noAnswer();
}

Result<> Connection::receive() {
    do {
        if (!PQconsumeInput(handle_.get())) return lose();
    } while (isReady(PQsocket(handle_.get()), POLLIN, 0ms));
    return Done{};
}

Result<std::string> Connection::scramVerifier(const std::string& role, const std::string& password) {
    const std::unique_ptr<char, decltype(&PQfreemem)> verifier(
        PQencryptPasswordConn(handle_.get(), password.c_str(), role.c_str(), "scram-sha-256"), PQfreemem);
    if (!verifier) return lose();
    return std::string(verifier.get());
}

Failure Connection::lose() {
    const bool reached = obstacle_ != Obstacle::Unreachable;
    Failure failure{firstLine(PQerrorMessage(handle_.get())),
                    reached ? Failure::Cause::Refused : Failure::Cause::Unreachable};
    close();
    return failure;
}

}  // namespace ew::postgres

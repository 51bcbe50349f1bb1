/*
 * Runs a database server for one test through the start and stop scripts of the server folder. The
 * scripts and psql write to one output file beside the world's folder, and `fail` throws its text,
 * so it must be called before another command overwrites it. The operator's settings are read
 * once, after a successful start, and the later calls use them.
 */
#include "support/throwaway_server.h"

#include <fmt/core.h>

#include <random>

#include "platform/hosted/hosted_world.h"
#include "platform/services/files.h"
#include "platform/services/settings_file.h"

namespace ew {
namespace {

template <class T>
T valueOf(Result<T> result) {
    if (!result) throw std::runtime_error(result.error());
    return std::move(*result);
}

/// Below the ports of outgoing connections, one of which might take it while the server is down.
int randomPort() {
    std::random_device entropy;
    return std::uniform_int_distribution(10'000, 32'000)(entropy);
}

}  // namespace

ThrowawayServer::ThrowawayServer() {
    constexpr int kTries = 3;
    // The port is picked blindly and may be taken, so another is drawn after a failure. The third
    // failure is thrown with the script's output.
    for (int tried = 1; !runScript("start", std::to_string(randomPort())); ++tried) {
        if (tried == kTries) fail();
    }
    operator_ = valueOf(readSettings(operatorFile())).hosted;
}

ThrowawayServer::~ThrowawayServer() {
    // The result is dropped, because a destructor must not throw.
    runScript("stop", "fast");
}

void ThrowawayServer::crash() {
    if (!runScript("stop", "immediate")) fail();
}

void ThrowawayServer::restart() {
    // The same port again, so settings handed out before the crash still lead to the server.
    if (!runScript("start", std::to_string(operator_.port))) fail();
}

HostedSettings ThrowawayServer::addPlayer(const std::string& id) {
    return valueOf(openHostedWorld(operator_)->addPlayer(id));
}

// Without ON_ERROR_STOP psql would go on after a failed statement and still exit with 0. A
// personal psqlrc is skipped, as it could change how the file runs.
void ThrowawayServer::runSql(const std::filesystem::path& file) const {
    const std::string command = fmt::format(
        "PGPASSWORD='{}' psql --no-psqlrc --quiet --set ON_ERROR_STOP=1 --host {} --port {} --username {} "
        "--dbname {} --file '{}' >'{}' 2>&1",
        operator_.password, operator_.operatorHost.empty() ? operator_.host : operator_.operatorHost, operator_.port,
        operator_.user, operator_.database, file.string(), (parent_ / "output").string());
    if (std::system(command.c_str()) != 0) fail();
}

int ThrowawayServer::serverPid() const {
    const std::string lines = valueOf(readFile(folder() / "data" / "postmaster.pid"));
    // PostgreSQL keeps the main process's id on the first line of this file.
    return std::stoi(lines.substr(0, lines.find('\n')));
}

bool ThrowawayServer::runScript(const std::string& script, const std::string& argument) const {
    const std::string command = fmt::format("'{}/{}' '{}' {} >'{}' 2>&1", SERVER_FOLDER, script, folder().string(),
                                            argument, (parent_ / "output").string());
    return std::system(command.c_str()) == 0;
}

void ThrowawayServer::fail() const {
    throw std::runtime_error(valueOf(readFile(parent_ / "output")));
}

}  // namespace ew

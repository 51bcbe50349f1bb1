#pragma once

#include <string>

#include "platform/services/settings.h"
#include "support/temp_folder.h"

namespace ew {

/// A new hosted world on a free port, made by server/start and removed with this object. Failures throw.
class ThrowawayServer {
public:
    ThrowawayServer();
    ~ThrowawayServer();

    /// Stops the server as a power cut would.
    void crash();
    void restart();

    const HostedSettings& operatorSignIn() const { return operator_; }
    std::filesystem::path operatorFile() const { return folder() / "operator.toml"; }
    HostedSettings addPlayer(const std::string& id);
    /// Runs an SQL file with psql as the operator.
    void runSql(const std::filesystem::path& file) const;
    /// The server's main process, whose children serve the connections.
    int serverPid() const;

private:
    std::filesystem::path folder() const { return parent_ / "world"; }
    bool runScript(const std::string& script, const std::string& argument) const;
    [[noreturn]] void fail() const;

    /// Private to this user, as a home folder is.
    TempFolder parent_;
    HostedSettings operator_;
};

}  // namespace ew

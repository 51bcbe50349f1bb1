#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace ew {

/// A relay on loopback in front of a PostgreSQL server, which can lose one answer as a failing line would: it passes
/// the request on, lets the server finish it, drops what the server says and cuts the connection.
class CutProxy {
public:
    explicit CutProxy(int serverPort);
    ~CutProxy();

    int port() const { return port_; }
    /// The next answer that the server completes is lost, and the relay then turns every connection away until
    /// `reopen`.
    void cutNextAnswer();
    /// Blocks until an answer has been lost, for ten seconds at most. Tells whether one was.
    bool awaitCut();
    void reopen();

private:
    void accept();
    void relay(int client);

    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool closed_ = false;
    bool cut_ = false;
    std::vector<std::jthread> relays_;
    std::jthread acceptor_;
};

}  // namespace ew

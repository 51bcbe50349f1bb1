#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ew {

/// A relay on loopback in front of a PostgreSQL server, which fails as a line would: it loses one answer (it passes
/// the request on, lets the server finish it, drops what the server says and cuts the connection), cuts the line
/// before a chosen request, or holds that request up.
class CutProxy {
public:
    explicit CutProxy(int serverPort);
    ~CutProxy();

    int port() const { return port_; }
    /// The answer to the next request (whose text holds `part`, if one is given) is lost, and the relay then turns
    /// every connection away until `reopen`.
    void cutNextAnswer(std::string part = {});
    /// After `letThrough` requests whose text holds `part`, the next one never reaches the server: the line is cut
    /// instead, and the relay turns every connection away until `reopen`.
    void cutBefore(std::string part, int letThrough = 0);
    /// The next request whose text holds `part` reaches the server that much later.
    void holdUp(std::string part, std::chrono::milliseconds delay);
    /// Blocks until an answer has been lost or a line cut, for ten seconds at most. Tells whether one was.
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
    std::string armedPart_;
    std::string cutPart_;
    int cutAfter_ = 0;
    std::string heldPart_;
    std::chrono::milliseconds delay_{};
    bool closed_ = false;
    bool cut_ = false;
    std::vector<std::jthread> relays_;
    std::jthread acceptor_;
};

}  // namespace ew

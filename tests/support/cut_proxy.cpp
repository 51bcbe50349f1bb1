/*
 * Relays connections to a PostgreSQL server and breaks them on request. One thread accepts clients
 * and gives each its own relay thread, which passes bytes both ways. The public methods only set
 * rules under the mutex; the relay threads check those rules against each piece of a client's
 * request, and the one that cuts the line reports it through the condition variable. After a cut,
 * new clients are turned away until reopen is called.
 */
#include "support/cut_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace ew {
namespace {

// Gives a connected socket that the caller must close, or -1.
int connectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

bool sendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        // The call may take only part of the data, hence the loop. Without MSG_NOSIGNAL, a peer
        // that has closed would end the whole process with SIGPIPE.
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

/// Whether `bytes`, the server's side of a connection from its start, ends a message that says it is ready for the
/// next query: every message from the server is a type, a length that counts itself, and a body.
class ServerMessages {
public:
    /// Takes the next bytes, and tells whether a "ready for query" message was completed among them.
    bool take(const char* data, std::size_t size) {
        bool ready = false;
        // A message may arrive in pieces, so an unfinished one stays here until later bytes
        // complete it.
        pending_.append(data, size);
        // The one byte that declines encryption, before the first message, has no type or length.
        if (std::exchange(first_, false) && !pending_.empty() && pending_[0] == 'N') pending_.erase(0, 1);
        // Five bytes are the type and the four of the length, the least needed to know where the
        // message ends.
        while (pending_.size() >= 5) {
            const auto byte = [&](std::size_t at) {
                // Goes through unsigned char, as a byte of 128 or more could otherwise become
                // negative and spoil the length.
                return static_cast<std::uint32_t>(static_cast<unsigned char>(pending_[at]));
            };
            // The length has its highest byte first and leaves out the type. A "ready for query"
            // message has length 5 and so takes 6 bytes.
            const std::uint32_t length = byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4);
            if (pending_.size() < length + 1) break;
            // Remembers a hit but reads on, so that whole messages behind it are removed as well.
            ready = ready || pending_[0] == 'Z';
            pending_.erase(0, length + 1);
        }
        return ready;
    }

private:
    std::string pending_;
    bool first_ = true;
};

}  // namespace

CutProxy::CutProxy(int serverPort) : serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("the relay cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the listener is ready and the port is known.
    acceptor_ = std::jthread([this] { accept(); });
}

// The order matters. The flag comes first, so that threads which wake up see it; shutting the
// listener down wakes the blocked accept; joining the acceptor ensures that no relay is added
// while the list is cleared, and clearing it joins the relays.
CutProxy::~CutProxy() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    relays_.clear();
    ::close(listener_);
}

void CutProxy::cutNextAnswer(std::string part) {
    const std::lock_guard lock(mutex_);
    armed_ = true;
    armedPart_ = std::move(part);
    // Forgets an earlier cut, so that awaitCut waits for this one.
    cut_ = false;
}

void CutProxy::cutBefore(std::string part, int letThrough) {
    const std::lock_guard lock(mutex_);
    cutPart_ = std::move(part);
    cutAfter_ = letThrough;
    cut_ = false;
}

void CutProxy::holdUp(std::string part, std::chrono::milliseconds delay) {
    const std::lock_guard lock(mutex_);
    heldPart_ = std::move(part);
    delay_ = delay;
}

// Waiting does not use the cut up: later calls return true at once until a new cut is armed.
bool CutProxy::awaitCut() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return cut_; });
}

void CutProxy::reopen() {
    const std::lock_guard lock(mutex_);
    closed_ = false;
}

void CutProxy::accept() {
    while (!stopping_) {
        const int client = ::accept(listener_, nullptr, nullptr);
        // Also reached when the destructor shuts the listener down; the loop then sees the flag
        // and ends.
        if (client < 0) continue;
        bool turnedAway = false;
        {
            const std::lock_guard lock(mutex_);
            turnedAway = closed_;
        }
        if (turnedAway) {
            ::close(client);
            continue;
        }
        // The list needs no lock, since only this thread touches it until the destructor has
        // joined it.
        relays_.emplace_back([this, client] { relay(client); });
    }
}

/// Passes bytes both ways until either side closes, or until an armed cut has let the server finish a request.
void CutProxy::relay(int client) {
    const int server = connectTo(serverPort_);
    ServerMessages messages;
    std::array<char, 65536> buffer{};
    std::array<pollfd, 2> watched = {pollfd{.fd = client, .events = POLLIN}, pollfd{.fd = server, .events = POLLIN}};
    // With no server to reach, the loop is skipped and the client is simply closed.
    bool going = server >= 0;
    // Whether this connection's next answer is being dropped.
    bool dropping = false;
    while (going && !stopping_) {
        // The timeout of 50 milliseconds lets a silent connection notice that the relay is
        // stopping.
        if (::poll(watched.data(), watched.size(), 50) <= 0) continue;
        for (std::size_t side = 0; side < watched.size() && going; ++side) {
            // A hang-up or an error is read as well, since recv then reports the end and the loop
            // stops.
            if (!(watched[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t got = ::recv(watched[side].fd, buffer.data(), buffer.size(), 0);
            if (got <= 0) {
                going = false;
                break;
            }
            const auto size = static_cast<std::size_t>(got);
            if (side == 0) {
                const std::string_view request(buffer.data(), size);
                // A match also clears the part, so a rule fires once. An empty part matches
                // nothing.
                const auto holds = [&request](std::string& part) {
                    return !part.empty() && request.find(part) != std::string_view::npos && (part.clear(), true);
                };
                std::chrono::milliseconds delay{};
                {
                    // Released before the sleep below, so that a held request does not block the
                    // other connections.
                    const std::lock_guard lock(mutex_);
                    if (armed_ && (armedPart_.empty() || request.find(armedPart_) != std::string_view::npos)) {
                        // Belongs to this connection, while the shared flag is cleared, so just
                        // one connection loses its answer.
                        dropping = true;
                        armed_ = false;
                    }
                    // The count falls only for requests that hold the part. With letThrough at 1,
                    // the first compares 1 with 0 and passes, and the second finds 0 and is cut.
                    const bool cutting =
                        !cutPart_.empty() && request.find(cutPart_) != std::string_view::npos && cutAfter_-- == 0;
                    if (cutting && holds(cutPart_)) {
                        cut_ = true;
                        closed_ = true;
                        going = false;
                        changed_.notify_all();
                        // Leaves before the request is sent on, so the server never sees it.
                        break;
                    }
                    if (holds(heldPart_)) delay = delay_;
                }
                std::this_thread::sleep_for(delay);
                going = sendAll(server, buffer.data(), size);
                continue;
            }
            // Fed even while nothing is dropped, because the messages can only be told apart by
            // following them from the first byte.
            const bool ready = messages.take(buffer.data(), size);
            if (!dropping) {
                going = sendAll(client, buffer.data(), size);
            } else if (ready) {
                const std::lock_guard lock(mutex_);
                cut_ = true;
                closed_ = true;
                going = false;
                changed_.notify_all();
            }
        }
    }
    ::close(client);
    if (server >= 0) ::close(server);
}

}  // namespace ew

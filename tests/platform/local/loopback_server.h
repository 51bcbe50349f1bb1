#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace ew {

/// A web server on this machine. Give it its handlers before the first request.
class LoopbackServer : public httplib::Server {
public:
    LoopbackServer() : port_(bind_to_any_port("127.0.0.1")), thread_([this] { listen_after_bind(); }) {
        while (!is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() override { stop(); }

    std::string address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_;
    std::jthread thread_;
};

/// Promises the whole of `body`, sends half of it and hangs up.
inline void sendHalf(httplib::Response& response, const std::string& body) {
    response.set_content_provider(body.size(), "application/octet-stream",
                                  [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

}  // namespace ew

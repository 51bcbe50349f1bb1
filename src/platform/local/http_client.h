#pragma once

#include <atomic>
#include <chrono>

#include "platform/engine/worker.h"
#include "platform/local/transport.h"
#include "platform/services/http.h"

namespace ew {

/// Runs requests off the main thread. A time-out counts from the call, so a dead endpoint builds up no backlog.
class HttpClient final : public Http {
public:
    explicit HttpClient(Transport& transport) : transport_(transport) {}
    /// Local requests are finished; the others are cancelled.
    ~HttpClient() override;

    Reply<std::string> get(const std::string& address, HttpLimits limits = {}) override;
    Reply<> postForm(const std::string& address, const HttpForm& form, HttpLimits limits = {}) override;

    /// Blocks until every request so far is answered.
    void settle();
    /// Gives the posts under way until `deadline` to arrive.
    void finishPosts(std::chrono::steady_clock::time_point deadline) const;

private:
    Transfer describe(const std::string& address, HttpLimits limits) const;

    Transport& transport_;
    std::atomic<bool> closing_ = false;
    std::atomic<int> postsUnderWay_ = 0;
    // Apart, so that slow reports never hold up the time service. One local thread keeps the report log in order.
    Worker local_{1};
    Worker gets_{4};
    Worker posts_{4};
};

}  // namespace ew

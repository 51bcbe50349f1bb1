#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/reply.h"

namespace ew {

struct HttpLimits {
    /// For the whole request.
    std::chrono::milliseconds timeout = std::chrono::seconds{15};
    /// A longer answer is a failure.
    std::size_t maxBytes = 1 << 20;
};

/// Field names and their values, not yet encoded.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

/// Requests to `http:`, `https:` and `local:` addresses. A request goes on when its reply is dropped. An error status
/// or a cut-off answer is a failure, and a failure never quotes the address, which may be a secret.
class Http {
public:
    virtual ~Http() = default;

    /// The body of the answer.
    virtual Reply<std::string> get(const std::string& address, HttpLimits limits = {}) = 0;
    /// Posts as application/x-www-form-urlencoded.
    virtual Reply<> postForm(const std::string& address, const HttpForm& form, HttpLimits limits = {}) = 0;
};

}  // namespace ew

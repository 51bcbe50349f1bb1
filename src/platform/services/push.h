#pragma once

#include <functional>
#include <string>

namespace ew {

/// Called on the main thread.
struct PushHandlers {
    /// The token is a secret.
    std::function<void(const std::string& token)> tokenReceived;
    std::function<void(const std::string& sender)> messageReceived;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;

    /// Replaces the handlers given before. They stay for the rest of the run, so they must not refer to a scene.
    virtual void listen(PushHandlers handlers) = 0;
};

}  // namespace ew

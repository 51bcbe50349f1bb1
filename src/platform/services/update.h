#pragma once

#include "platform/engine/reply.h"

namespace ew {

enum class UpdateAvailability { Unknown, NotAvailable, Available, InProgress };

/// The store's updates of the application itself.
class AppUpdate {
public:
    virtual ~AppUpdate() = default;

    virtual Reply<UpdateAvailability> availability() = 0;
    /// The store takes over the screen. Downloaded content is left in place.
    virtual Reply<> startImmediateUpdate() = 0;
};

}  // namespace ew

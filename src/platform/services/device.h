#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/reply.h"

namespace ew {

/// The machine that the game runs on. Main thread only.
class Device {
public:
    virtual ~Device() = default;

    /// 0 to 1; nothing when there is no battery or it cannot be read.
    virtual std::optional<float> batteryLevel() const = 0;
    /// The user's language by its English name: "Korean".
    virtual std::string language() const = 0;
    /// Whether there is a way to the world being played. A world on this device needs no network.
    virtual bool reachable() const = 0;
    /// Whether the system's components that the online services rest on are there. A failure gives their status.
    virtual Reply<> checkPlatformServices() = 0;

    /// Opens an address in the system's browser.
    virtual void openAddress(const std::string& address) = 0;
    virtual bool hasNotificationPermission() const = 0;
    virtual void requestNotificationPermission() = 0;
    /// The screen never sleeps from now on.
    virtual void keepAwake() = 0;

    /// Random bits from the system, independent of the game's seed and of the clock.
    virtual std::uint64_t entropy() = 0;
    /// Creates or replaces a file of the data folder, whole or not at all. `name` is a plain file name.
    virtual Result<> writeDataFile(const std::string& name, std::string_view bytes) = 0;
};

}  // namespace ew

/*
 * Battery, language and network are asked of the system on each call, while platform services and
 * notification permission are answered as granted, so no caller waits for a prompt.
 */
#pragma once

#include <filesystem>

#include "platform/services/device.h"

namespace ew {

class ThisDevice final : public Device {
public:
    /// `needsNetwork`: the world being played is on another machine.
    ThisDevice(std::filesystem::path dataFolder, bool needsNetwork);

    std::optional<float> batteryLevel() const override;
    std::string language() const override;
    bool reachable() const override;
    Reply<> checkPlatformServices() override { return Reply<>::immediate(Done{}); }

    void openAddress(const std::string& address) override;
    bool hasNotificationPermission() const override { return true; }
    void requestNotificationPermission() override {}
    void keepAwake() override;

    std::uint64_t entropy() override;
    Result<> writeDataFile(const std::string& name, std::string_view bytes) override;

private:
    std::filesystem::path dataFolder_;
    // False makes `reachable` answer true without a look at the network interfaces.
    bool needsNetwork_;
};

}  // namespace ew

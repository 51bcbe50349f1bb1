#pragma once

#include <optional>
#include <string>
#include <vector>

#include "faults.h"
#include "platform/hosted/platform.h"

namespace ew {

/// What the driver puts between the game and its services: switches that make them fail, and a note of what left
/// the game. It must outlive the platform that it is put into.
class ObservedServices {
public:
    WorldFaults worldFaults;
    /// Every request, the time service's and the bundles' included.
    bool httpFails = false;
    bool timeFails = false;
    bool networkLost = false;
    /// In place of the machine's own.
    std::optional<float> batteryLevel;
    /// No browser is started for them.
    std::vector<std::string> openedAddresses;

    /// Wrappers that the options already hold stay, between these and the real services.
    PlatformOptions injectedInto(PlatformOptions options);
    /// The text of each report delivered since the last call. Blocks for those still under way.
    std::vector<std::string> takeReports();

private:
    class ObservedHttp;

    struct Report {
        std::string text;
        Reply<> delivery;
    };

    std::vector<Report> reports_;
};

}  // namespace ew

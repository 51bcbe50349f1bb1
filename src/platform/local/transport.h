#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/http.h"

namespace ew {

class Clock;

/// One request, and how far it may go.
struct Transfer {
    std::string address;
    /// Makes it a POST.
    std::optional<HttpForm> form;
    std::chrono::steady_clock::time_point deadline;
    std::size_t maxBytes = 0;
    /// Set to the share of the answer that has arrived.
    std::atomic<float>* progress = nullptr;
    /// Ends the request within about a second of turning true.
    const std::atomic<bool>* cancelled = nullptr;
};

/// Carries requests to their addresses: `local:` ones are answered here, all others go through libcurl.
///
///     local:time/...       the time service, from the device's clock
///     local:bundles/NAME   a file that came with the build
///     local:reports/NAME   appends the posted form to reports.log in the data folder
class Transport {
public:
    Transport(const Clock& clock, std::filesystem::path bundleFolder, const std::filesystem::path& dataFolder);
    ~Transport();

    static bool isLocal(std::string_view address);

    /// Blocks until the whole answer is there. Any number of threads may call it at once.
    Result<std::string> perform(const Transfer& transfer);

private:
    Result<std::string> answerLocally(const Transfer& transfer);
    Result<std::string> appendReport(std::string_view kind, const HttpForm& form);

    const Clock& clock_;
    std::filesystem::path bundleFolder_;
    std::filesystem::path reportLog_;
    std::mutex reportMutex_;
};

}  // namespace ew

#pragma once

#include <atomic>
#include <filesystem>

#include "platform/engine/worker.h"
#include "platform/services/bundles.h"

namespace ew {

class Transport;

/// Keeps the latest version of each bundle as a zip file in a folder. A damaged file is downloaded again.
class BundleCache final : public Bundles {
public:
    BundleCache(Transport& transport, std::filesystem::path folder);
    ~BundleCache() override { closing_ = true; }

    BundleRequest fetch(const std::string& address, std::uint32_t version) override;

    /// Blocks until every request so far is answered.
    void settle() { worker_.settle(); }

private:
    Result<Bundle> load(const std::string& address, std::uint32_t version, std::atomic<float>& progress);

    Transport& transport_;
    std::filesystem::path folder_;
    std::atomic<bool> closing_ = false;
    Worker worker_;
};

}  // namespace ew

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/reply.h"

namespace ew {

struct BundleFile {
    /// Its path inside the bundle: "stage1.ogg".
    std::string name;
    /// Shared, so that a file can be kept when its bundle is let go.
    std::shared_ptr<const std::string> bytes;
};

/// The files of a bundle, in the order in which they were packed.
using Bundle = std::vector<BundleFile>;

struct BundleRequest {
    Reply<Bundle> reply;
    std::shared_ptr<std::atomic<float>> downloaded = std::make_shared<std::atomic<float>>(0.0f);

    /// 0 to 1. It stays 0 until bytes arrive, and so for a bundle that comes from the cache.
    float progress() const { return *downloaded; }
};

/// Downloadable content, kept from one run to the next.
class Bundles {
public:
    virtual ~Bundles() = default;

    /// Downloads only when the cache lacks this version of this address. Only a whole, sound bundle is cached.
    virtual BundleRequest fetch(const std::string& address, std::uint32_t version) = 0;
};

}  // namespace ew

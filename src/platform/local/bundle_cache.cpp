/*
 * Delivers a bundle from its copy on disk when that unpacks, and otherwise downloads it and keeps
 * the archive. The work is handed to the worker, which reports through a progress value shared
 * with the request.
 */
#include "platform/local/bundle_cache.h"

#include <fmt/core.h>

#include "platform/engine/log.h"
#include "platform/local/bundle_archive.h"
#include "platform/local/transport.h"
#include "platform/services/files.h"

namespace ew {
namespace {

namespace fs = std::filesystem;

// Limits both the download and the unpacked contents.
constexpr std::size_t kLargestBundle = 256 << 20;
constexpr std::chrono::minutes kLongestDownload{30};

/// Takes the place of the other versions in the file's folder.
void keep(const fs::path& file, std::string_view archive) {
    // The folder belongs to one address, so at most one version remains. Errors are dropped here
    // because a missing folder makes the write below fail.
    std::error_code reportedByTheWrite;
    fs::remove_all(file.parent_path(), reportedByTheWrite);
    fs::create_directories(file.parent_path(), reportedByTheWrite);
    // A failed write costs only another download; the caller still gets the bundle.
    if (const Result<> kept = replaceFile(file, archive, Durability::Cached); !kept) {
        log::warning("A bundle will be downloaded again at the next start: {}", kept.error());
    }
}

}  // namespace

BundleCache::BundleCache(Transport& transport, fs::path folder) : transport_(transport), folder_(std::move(folder)) {}

BundleRequest BundleCache::fetch(const std::string& address, std::uint32_t version) {
    // Owned by both the job and the request, so neither can leave the other with a dangling value.
    // It stays 0 when the copy on disk is used.
    const auto progress = std::make_shared<std::atomic<float>>(0.0f);
    return {worker_.run<Bundle>([=, this] { return load(address, version, *progress); }), progress};
}

Result<Bundle> BundleCache::load(const std::string& address, std::uint32_t version, std::atomic<float>& progress) {
    const fs::path file =
        folder_ / fmt::format("{:016x}", std::hash<std::string>{}(address)) / fmt::format("{}.zip", version);
    if (const Result<std::string> cached = readFile(file)) {
        // A copy that no longer unpacks is treated like a missing one.
        if (Result<Bundle> bundle = unpackBundle(*cached, kLargestBundle)) return bundle;
    }
    // The deadline counts from here, not from `fetch`, so time spent waiting for the worker does
    // not shorten it.
    const Result<std::string> archive =
        transport_.perform({.address = address,
                            .deadline = std::chrono::steady_clock::now() + kLongestDownload,
                            .maxBytes = kLargestBundle,
                            .progress = &progress,
                            .cancelled = &closing_});
    if (!archive) return archive.failure();
    Result<Bundle> bundle = unpackBundle(*archive, kLargestBundle);
    // Kept only once it has unpacked, so a bad download does not displace what is stored.
    if (bundle) keep(file, *archive);
    return bundle;
}

}  // namespace ew

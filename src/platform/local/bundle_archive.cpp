/*
 * Unpacks a zip archive held in memory into a list of names and contents, in the archive's order.
 * Each entry's name and declared size are checked before its contents are read, and the first bad
 * entry fails the whole bundle.
 */
#include "platform/local/bundle_archive.h"

#include <fmt/core.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>

namespace ew {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// libzip neither copies nor frees the bytes here, so they must outlive the archive. An opened
// archive owns its source; after a failed opening the source is still ours to free.
Archive openArchive(std::string_view bytes) {
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive) zip_source_free(source);
    return archive;
}

// Only whole path components count: "a..b" passes, but "a/../b" is refused although it would end
// up inside.
bool staysInside(std::string name) {
    std::ranges::replace(name, '\\', '/');
    const std::filesystem::path path(name);
    return !path.empty() && path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

// Allocates the declared size at once, so the caller must have checked it against the limit.
Result<std::string> readEntry(zip_t* archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    std::string bytes(entry.size, '\0');
    // Reading one byte more must give 0: a 1 means that the entry is longer than declared, a
    // negative number that the read failed.
    char beyondEnd = 0;
    // The checksum is tested by the read that finds the end.
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()) ||
        zip_fread(file.get(), &beyondEnd, 1) != 0) {
        return Failure{fmt::format("the bundle's entry {} is damaged", entry.name)};
    }
    return bytes;
}

}  // namespace

Result<Bundle> unpackBundle(std::string_view bytes, std::size_t maxBytes) {
    // libzip would take no bytes at all for an archive without entries.
    const Archive archive = bytes.empty() ? Archive(nullptr, zip_discard) : openArchive(bytes);
    if (!archive) return Failure{"the bundle is not a whole zip archive"};

    Bundle bundle;
    std::size_t room = maxBytes;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0) return Failure{zip_strerror(archive.get())};
        const std::string name = entry.name;
        if (!staysInside(name)) return Failure{fmt::format("the bundle's entry {} names a path outside it", name)};
        // Folders hold no bytes, but their names have been checked by now.
        if (name.ends_with('/')) continue;
        // With a limit of 100, an entry of 60 leaves 40, and a following one of 50 fails.
        // Comparing first keeps the unsigned `room` from wrapping round.
        if (entry.size > room) return Failure{fmt::format("the bundle unpacks to more than {} bytes", maxBytes)};
        room -= entry.size;
        Result<std::string> contents = readEntry(archive.get(), entry);
        if (!contents) return contents.failure();
        bundle.push_back({name, std::make_shared<const std::string>(std::move(*contents))});
    }
    return bundle;
}

}  // namespace ew

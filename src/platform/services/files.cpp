/*
 * Reads whole files into memory, and replaces a file by writing a draft beside it and renaming
 * that over the target. The rename comes last, so a write that fails midway leaves the old
 * contents alone and the draft is removed. Error texts are made from `errno`, so each is built
 * right after the call that failed.
 */
#include "platform/services/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace ew {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

Failure systemFailure(std::string_view action, const std::filesystem::path& file) {
    const std::string reason = std::generic_category().message(errno);
    return {fmt::format("cannot {} {}: {}", action, file.string(), reason)};
}

bool writeAll(std::FILE* file, std::string_view bytes, Durability durability) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
    return std::fflush(file) == 0 && (durability == Durability::Cached || fsync(fileno(file)) == 0);
}

}  // namespace

Result<std::string> readFile(const std::filesystem::path& file) {
    const File input(std::fopen(file.c_str(), "rbe"));
    if (!input) return systemFailure("read", file);
    std::string bytes;
    std::error_code sizeUnknown;
    // A hint that saves reallocations: the loop reads to the end whatever the size says, and an
    // unknown size is no failure.
    if (const auto size = std::filesystem::file_size(file, sizeUnknown); !sizeUnknown) bytes.reserve(size);
    char block[1 << 16];
    while (const std::size_t count = std::fread(block, 1, sizeof block, input.get())) bytes.append(block, count);
    if (std::ferror(input.get())) return systemFailure("read", file);
    return bytes;
}

Result<> replaceFile(const std::filesystem::path& file, std::string_view bytes, Durability durability) {
    // In the target's own folder, since `rename` cannot cross file systems.
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0) return systemFailure("write", file);
    const File output(fdopen(descriptor, "wb"));
    if (output && writeAll(output.get(), bytes, durability) && std::rename(draft.c_str(), file.c_str()) == 0) {
        return Done{};
    }
    // Built before the cleanup, which may change `errno`.
    Failure failure = systemFailure("write", file);
    // Without a stream nothing else owns the descriptor; otherwise `output` closes it.
    if (!output) close(descriptor);
    std::remove(draft.c_str());
    return failure;
}

bool isPlainFileName(std::string_view name) {
    // The explicit length keeps the NUL, at which the literal would otherwise end.
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == std::string_view::npos;
}

}  // namespace ew

/*
 * Locates the installed files relative to the executable and reads assets from there.
 */
#include "platform/engine/install.h"

#include <SDL.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace ew {

std::string_view applicationVersion() {
    return EMBERWAND_VERSION;
}

std::filesystem::path shareFolder() {
    // Worked out once, on the first call. `lexically_normal` folds the path without asking the
    // disk: `/opt/x/bin/` leads to `/opt/x/share/emberwand`.
    static const std::filesystem::path folder = [] {
        const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
        return (std::filesystem::path(base ? base.get() : ".") / "../share/emberwand").lexically_normal();
    }();
    return folder;
}

std::string readAsset(std::string_view path) {
    // Binary mode keeps line ends as they are stored.
    std::ifstream file(shareFolder() / "assets" / path, std::ios::binary);
    if (!file) throw std::runtime_error("missing asset " + std::string(path));
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

}  // namespace ew

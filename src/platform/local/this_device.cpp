/*
 * Answers the game's questions about the machine through SDL and the list of network interfaces,
 * and writes files into the data folder. Each query asks the system anew, so nothing has to be
 * refreshed. Where the system cannot tell, the caller gets a fallback instead of an error.
 */
#include "platform/local/this_device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <memory>
#include <random>

#include "platform/engine/log.h"
#include "platform/services/files.h"

namespace ew {
namespace {

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"ko", "Korean"}, {"en", "English"}, {"ja", "Japanese"},   {"zh", "Chinese"}, {"de", "German"},
    {"fr", "French"}, {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"vi", "Vietnamese"}};

bool leadsOutside(const ifaddrs& interface) {
    // An interface without an address has a null `ifa_addr`, and is then passed over like one of a
    // foreign family.
    const int family = interface.ifa_addr ? interface.ifa_addr->sa_family : AF_UNSPEC;
    return (family == AF_INET || family == AF_INET6) && (interface.ifa_flags & IFF_RUNNING) &&
           !(interface.ifa_flags & IFF_LOOPBACK);
}

bool hasNetwork() {
    ifaddrs* first = nullptr;
    // "No network" halts the game, so it is not said on a guess.
    if (getifaddrs(&first) != 0) return true;
    // Frees the whole list on either return below, so no entry may be kept beyond this function.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(first, freeifaddrs);
    for (const ifaddrs* interface = first; interface; interface = interface->ifa_next) {
        if (leadsOutside(*interface)) return true;
    }
    return false;
}

}  // namespace

ThisDevice::ThisDevice(std::filesystem::path dataFolder, bool needsNetwork)
    : dataFolder_(std::move(dataFolder)), needsNetwork_(needsNetwork) {}

std::optional<float> ThisDevice::batteryLevel() const {
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    // SDL leaves -1 when it cannot tell the level. Otherwise 57 becomes 0.57.
    if (percent < 0) return std::nullopt;
    return static_cast<float>(percent) / 100;
}

std::string ThisDevice::language() const {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    std::string_view code = locales && locales->language ? locales->language : "C";
    // With no preference, it is the language that the game speaks.
    if (code == "C" || code == "POSIX") code = "ko";
    for (const auto& [known, name] : kLanguages) {
        if (known == code) return std::string(name);
    }
    // A language outside the table is answered by its bare code, such as "it".
    return std::string(code);
}

bool ThisDevice::reachable() const {
    return !needsNetwork_ || hasNetwork();
}

void ThisDevice::openAddress(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) log::warning("The browser did not open: {}", SDL_GetError());
}

void ThisDevice::keepAwake() {
    SDL_DisableScreenSaver();
}

std::uint64_t ThisDevice::entropy() {
    // One draw of the source gives fewer bits than are needed, so the distribution joins several
    // to fill all 64.
    std::random_device source;
    return std::uniform_int_distribution<std::uint64_t>()(source);
}

Result<> ThisDevice::writeDataFile(const std::string& name, std::string_view bytes) {
    // Tested before the join, because an absolute path on the right of `/` would replace the data
    // folder.
    if (!isPlainFileName(name)) return Failure{fmt::format("{} is not a plain file name", name)};
    return replaceFile(dataFolder_ / name, bytes, Durability::Cached);
}

}  // namespace ew

#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace ew {

/// The device is in this zone for as long as the object lives: "KST-9", "UTC0", "EST5EDT,M3.2.0,M11.1.0".
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* current = std::getenv("TZ")) before_ = current;
        setenv("TZ", zone, 1);
    }
    ~TimeZone() { before_ ? setenv("TZ", before_->c_str(), 1) : unsetenv("TZ"); }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> before_;
};

}  // namespace ew

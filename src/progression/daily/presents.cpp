#include "progression/daily/presents.h"

#include <fmt/core.h>

#include "record/numbers.h"

namespace ew {
namespace {

constexpr std::string_view kExpiryPattern = "yyyyMMddHHmm";

}  // namespace

std::optional<PresentEntry> PresentEntry::parse(std::string_view entry) {
    const std::vector<std::string> fields = split(entry, "/");
    if (fields.size() < 5) return std::nullopt;
    const std::optional<int> count = parseInt(fields[1]);
    const std::optional<DateTime> expiry = DateTime::parse(fields[4], kExpiryPattern);
    if (!count || !expiry) return std::nullopt;
    return PresentEntry{fields[0], *count, fields[2], fields[3], *expiry};
}

std::optional<std::string> PresentEntry::stored() const {
    if ((type + title + docu).find_first_of("/&") != std::string::npos) return std::nullopt;
    return fmt::format("{}/{}/{}/{}/{}", type, value, title, docu, expiry.format(kExpiryPattern));
}

Mailbox Mailbox::from(std::string_view stored, DateTime now) {
    Mailbox mailbox;
    for (std::string& entry : split(stored, {&kPresentSeparator, 1})) {
        std::optional<PresentEntry> present = PresentEntry::parse(entry);
        if (!present) {
            mailbox.malformed.push_back(std::move(entry));
        } else if (present->expiry > now) {
            mailbox.presentList.push_back({std::move(entry), std::move(*present)});
        } else {
            mailbox.expired.push_back(std::move(entry));
        }
    }
    return mailbox;
}

std::string timeLeftText(DateTime::Ticks left) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left).count();
    return fmt::format("{}일 {}시간 {}분 남음", minutes / (24 * 60), minutes / 60 % 24, minutes % 60);
}

}  // namespace ew

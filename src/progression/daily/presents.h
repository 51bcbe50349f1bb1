#pragma once

// The mailbox's stored form: entries joined by "&", each "type/count/title/content/expiry".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/run_state.h"

namespace ew {

inline constexpr char kPresentSeparator = '&';

inline Path mailboxOf(const RunState& run) {
    return run.node() / "Presents";
}

struct PresentEntry {
    std::string type;
    int value = 0;
    std::string title;
    std::string docu;
    DateTime expiry;  ///< By the server's clock, to the minute.

    static std::optional<PresentEntry> parse(std::string_view entry);
    /// Nothing when a field holds a separator, for which the form has no escape.
    std::optional<std::string> stored() const;
};

/// A stored value at one moment. No claim ever removes a malformed entry.
struct Mailbox {
    struct Waiting {
        std::string entry;  ///< Exactly as it is stored.
        PresentEntry present;
    };

    std::vector<Waiting> presentList;
    std::vector<std::string> expired;
    std::vector<std::string> malformed;

    static Mailbox from(std::string_view stored, DateTime now);

    /// What the panel lists and the badge lights for.
    bool hasClaimable() const { return !presentList.empty(); }
};

std::string timeLeftText(DateTime::Ticks left);

}  // namespace ew

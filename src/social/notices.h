#pragma once

#include <string>
#include <vector>

#include "platform/services/snapshot.h"

namespace ew {

struct NoticeEntry {
    enum class Kind { Plain, Alert, Event };

    Kind kind;
    std::string title;
    std::string body;

    bool operator==(const NoticeEntry&) const = default;
};

/// Reads the children 1 to 99, each "kind&title&body", up to the first gap. A malformed one is left out.
std::vector<NoticeEntry> readNotices(const Snapshot& board);

}  // namespace ew

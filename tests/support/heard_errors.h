#pragma once

#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace ew {

/// The errors and exceptions logged while it lives.
struct HeardErrors {
    std::vector<std::string> lines;
    log::Listener listener{[this](const log::Line& line) {
        if (line.type >= log::Type::Error) lines.emplace_back(line.text);
    }};
};

}  // namespace ew

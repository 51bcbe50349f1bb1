#pragma once

#include <string>
#include <string_view>

namespace ew {

class Driver;

struct ProtocolAnswer {
    bool ok = false;
    /// One line of JSON, without its line feed.
    std::string line;
};

/// Carries out one line of emberwand-drive's input.
ProtocolAnswer answerCommand(Driver& driver, std::string_view line);
/// The form of every command, one a line.
std::string commandList();

}  // namespace ew

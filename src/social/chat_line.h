#pragma once

// What travels on the chat channel. A player's line is "¶[12위]Mage: hello¶<player id>"; an announcement is
// "¶ [earn]<text>".

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/chat.h"

namespace ew {

enum class ChatLineStyle { Player = 1, Announcement = 2, System = 3 };

struct ShownLine {
    std::string text;
    ChatLineStyle style;
    /// Only a player's line has one.
    std::optional<std::string> userID;

    bool operator==(const ShownLine&) const = default;
};

/// The text without what the format gives a meaning: the field separator, line breaks and the announcement marker.
std::string chatSafe(std::string_view text);

/// Rank 0 is unranked.
std::string ChatLine(int seasonRank, std::string_view nickname, std::string_view text, std::string_view userid);

/// Nothing for a message that has neither form, or that claims another sender than the one the service stamped.
std::optional<ShownLine> readChatLine(const ChatMessage& message);

}  // namespace ew

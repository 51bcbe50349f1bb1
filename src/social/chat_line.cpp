#include "social/chat_line.h"

#include <fmt/core.h>

#include "record/numbers.h"
#include "social/player_id.h"

namespace ew {
namespace {

constexpr std::string_view kSeparator = "¶";
constexpr std::string_view kAnnouncementMarker = "[earn]";

std::string withoutLineBreaks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

/// A player's text as others see it: on one row of its own where it fits, so no run of blanks pushes a part of it to
/// where another line would begin.
std::string shownText(std::string_view text) {
    std::string shown;
    for (const char c : withoutLineBreaks(std::string(text))) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && (shown.empty() || shown.back() == ' ')) continue;
        shown += blank ? ' ' : c;
    }
    return shown;
}

}  // namespace

std::string chatSafe(std::string_view text) {
    std::string safe;
    for (const char c : withoutLineBreaks(std::string(text))) {
        safe += c;
        // Tested as the text grows, since taking one out can join the halves of another: "[ea[earn]rn]".
        for (const std::string_view reserved : {kSeparator, kAnnouncementMarker}) {
            if (safe.ends_with(reserved)) safe.resize(safe.size() - reserved.size());
        }
    }
    return safe;
}

std::string ChatLine(int seasonRank, std::string_view nickname, std::string_view text, std::string_view userid) {
    const std::string rank = seasonRank == 0 ? "순위권 밖" : fmt::format("{}위", seasonRank);
    return fmt::format("{0}[{1}]{2}: {3}{0}{4}", kSeparator, rank, chatSafe(nickname), chatSafe(text), userid);
}

std::optional<ShownLine> readChatLine(const ChatMessage& message) {
    const std::vector<std::string> fields = split(message.text, kSeparator);
    if (fields.size() == 3 && fields[2] == message.sender) {
        return ShownLine{shownText(fields[1]), ChatLineStyle::Player, cleanId(message.sender)};
    }
    if (fields.size() == 2 && fields[1].find(kAnnouncementMarker) != std::string::npos) {
        return ShownLine{chatSafe(fields[1]), ChatLineStyle::Announcement, std::nullopt};
    }
    return std::nullopt;
}

}  // namespace ew

/*
 * Reduces player ids to a common form and keeps the record's list of blocked players in it. block
 * stores the cleaned id and isBlocked cleans what it looks up, so both sides of the comparison
 * match.
 */
#include "social/player_id.h"

#include <algorithm>

namespace ew {

std::string cleanId(std::string_view id) {
    std::string cleaned(id);
    std::erase_if(cleaned, [](char c) {
        // The spelled-out ranges keep the result independent of the locale, unlike std::isalnum.
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.');
    });
    return cleaned;
}

bool samePlayer(std::string_view id, std::string_view otherId) {
    return cleanId(id) == cleanId(otherId);
}

bool isBlocked(const PlayerRecord& record, std::string_view id) {
    const std::string cleaned = cleanId(id);
    // A stored list can hold an empty entry, which names nobody.
    return !cleaned.empty() && std::ranges::find(record.chatBanUsers, cleaned) != record.chatBanUsers.end();
}

BlockOutcome block(PlayerRecord& record, std::string_view ownId, std::string_view id) {
    if (samePlayer(id, ownId)) return BlockOutcome::Oneself;
    if (isBlocked(record, id)) return BlockOutcome::AlreadyBlocked;
    record.chatBanUsers.push_back(cleanId(id));
    return BlockOutcome::Blocked;
}

}  // namespace ew

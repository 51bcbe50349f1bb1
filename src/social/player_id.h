#pragma once

#include <string>
#include <string_view>

#include "record/player_record.h"

namespace ew {

/// Keeps only ASCII letters, digits, "_" and ".". An id that comes from another player is used in this form alone.
std::string cleanId(std::string_view id);

bool samePlayer(std::string_view id, std::string_view otherId);
bool isBlocked(const PlayerRecord& record, std::string_view id);

enum class BlockOutcome { Blocked, Oneself, AlreadyBlocked };

/// Hides that player's chat for good.
BlockOutcome block(PlayerRecord& record, std::string_view ownId, std::string_view id);

}  // namespace ew

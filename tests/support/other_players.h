#pragma once

#include "platform/services/database.h"
#include "support/play.h"

namespace ew {

/// Saves `player`'s record and stores two other players with it, bob and carol, each holding another weapon: a world
/// where several players have played whole games. `into` may write their nodes: the local game's own database, or a
/// hosted world's console.
void storeOthersWhoHavePlayed(Player& player, Database& into);

}  // namespace ew

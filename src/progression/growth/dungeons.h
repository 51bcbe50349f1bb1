#pragma once

// The gold and experience dungeons outside their fights: which levels are open, and sweeping tickets.

#include <string_view>

#include "platform/engine/result.h"
#include "record/rewards.h"

namespace ew {

/// What tells the two dungeons apart.
struct DungeonKind {
    std::string_view name;
    Currency prize;
    Currency ticket;
};

inline constexpr EnumArray<Dungeon, DungeonKind> kDungeonKinds{{{
    {"골드던전", Currency::coin, Currency::cointicket},
    {"경험치던전", Currency::xp, Currency::xpticket},
}}};

/// The level above the best cleared, or the last.
int highestOpenLevel(const PlayerRecord& record, Dungeon dungeon);

/// Each ticket is worth one clear of the highest open level.
BigInt sweepAmount(const PlayerRecord& record, Dungeon dungeon, int tickets);

/// Takes the ticket for a fight in the dungeon; none is taken when there is none.
bool spendDungeonTicket(PlayerRecord& record, Dungeon dungeon);

/// Spends the tickets and gives their reward, which the caller grants in the same frame. A failure is the reason to
/// tell the player, and spends nothing.
Result<RewardCode> sweepTickets(PlayerRecord& record, Dungeon dungeon, int tickets);

}  // namespace ew

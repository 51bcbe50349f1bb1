#pragma once

// What the battle pays, and what the relics add to it.

#include "record/rewards.h"

namespace ew {

/// The relic's effect at that level: a percentage, or for the dungeons' duration whole seconds.
float relicEffect(RelicCode relic, std::int64_t level);
float relicEffect(const PlayerRecord& record, RelicCode relic);

/// The buff that always holds on what the battle pays.
inline constexpr int kIncomeFactor = 2;

/// What a gain in battle is worth: doubled, and for gold and experience with the costumes' and relics' bonuses.
BigInt incomeOf(const PlayerRecord& record, Currency currency, const BigInt& value);

/// For one clear of that level.
Reward dungeonReward(const PlayerRecord& record, Dungeon dungeon, int level);

}  // namespace ew

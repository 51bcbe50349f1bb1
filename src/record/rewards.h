#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "record/balances.h"

namespace ew {

EW_NAMED_ENUM(Currency, coin, xp, ruby, upgradeStone, cointicket, xpticket)

using RewardKind = std::variant<Currency, WeaponCode, SkillCode, RelicCode>;

/// A kind and an amount joined by "/": "ruby/500".
using RewardCode = std::string;

struct Reward {
    RewardKind kind;
    BigInt amount;
};

RewardCode rewardCode(RewardKind kind, const BigInt& amount);
std::string_view kindName(RewardKind kind);
std::optional<RewardKind> parseRewardKind(std::string_view name);
/// Nothing for an unknown kind, and for an amount that is missing, negative, or too large for its kind.
std::optional<Reward> parseReward(std::string_view code);

/// Whether some of it lands in a dungeon's tickets, which the daily reset pays too.
bool paysTickets(const std::vector<RewardCode>& codes);

/// What a skill copy beyond the cap is worth.
inline constexpr int kExchangeRuby = 10'000;

struct Granted {
    std::vector<Reward> rewards;  ///< The codes that were understood, exchanged ones too.
    int exchanged = 0;            ///< How many skill codes were paid in ruby instead.
};

/// Credits all of it before it returns. A code that is not understood is skipped.
Granted grant(Balances& balances, const std::vector<RewardCode>& codes);

}  // namespace ew

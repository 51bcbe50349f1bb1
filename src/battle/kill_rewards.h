#pragma once

#include "app/context.h"
#include "battle/enemy.h"
#include "record/rewards.h"

namespace ew {

/// What an ordinary kill pays, and the way of all battle income into the record.
class KillRewards {
public:
    enum class Drop { UpgradeStone, Clover };
    /// A drop lies for half of this and flies for the other half; it is credited when it arrives.
    static constexpr float kDropSeconds = 1;

    explicit KillRewards(Context& context);

    void pay(const Enemy& killed);
    /// Credits gold, experience or upgrade stones with their bonuses, or exactly one copy of a weapon.
    void Earn(RewardKind type, const BigInt& value);

    /// What was credited, for the earn log.
    Signal<const Reward&> earned;
    Signal<Drop, Vec2> dropped;

private:
    bool rolls(float percent);
    void drop(Drop kind, Vec2 position);

    Context& context_;
    Routines routines_;
};

/// The earn log's line for a gain.
std::string earnLine(const Reward& gain);

}  // namespace ew

/*
 * Pays for a kill through independent rolls and fixed amounts, and credits battle income to the
 * record. pay sends gold, experience and weapons straight through Earn, while drop announces the
 * find first and credits it after kDropSeconds. Earn applies the bonuses, signals the gain and
 * then changes the balances; earnLine turns such a gain into log text.
 */
#include "battle/kill_rewards.h"

#include <fmt/core.h>

#include "battle/income.h"

namespace ew {

KillRewards::KillRewards(Context& context) : context_(context), routines_(context.time) {}

bool KillRewards::rolls(float percent) {
    return context_.random.range(0.f, 100.f) <= percent;
}

void KillRewards::pay(const Enemy& killed) {
    constexpr float kCloverPercent = 1;
    PlayerRecord& record = context_.record;
    // The effect is a percentage: at relic level 50 it is 0.5, about one kill in 200.
    if (rolls(relicEffect(record, RelicCode::relicsStoneDrop))) drop(Drop::UpgradeStone, killed.position());
    if (rolls(kCloverPercent)) drop(Drop::Clover, killed.position());
    if (rolls(relicEffect(record, RelicCode::relicsDropRate))) Earn(weaponDropOf(record.nowmap), 1);
    Earn(Currency::coin, goldPerKill(record.nowmap));
    // The amount before bonuses: round 7 is worth 14 after incomeOf's doubling, and the relic adds
    // to that.
    Earn(Currency::xp, record.nowmap);

    // damageOf counts these kills, so the cap also limits that damage bonus.
    if (killed.plan.kind && record.monsterCounts[*killed.plan.kind] < kKillCap)
        ++record.monsterCounts[*killed.plan.kind];
    countQuest(record, QuestKey::ElimMonster);
}

void KillRewards::drop(Drop kind, Vec2 position) {
    dropped(kind, position);
    routines_.after(kDropSeconds, [this, kind] {
        if (kind == Drop::UpgradeStone) return Earn(Currency::upgradeStone, 1);
        // Clovers bypass Earn, so they are not doubled and not signalled as earned, whereas a
        // single stone arrives as 2.
        ++context_.record.eventClover;
    });
}

void KillRewards::Earn(RewardKind type, const BigInt& value) {
    const auto* currency = std::get_if<Currency>(&type);
    const Reward gain{type, currency ? incomeOf(context_.record, *currency, value) : 1};
    // Signalled before the balances change, so listeners still find the old ones.
    earned(gain);
    if (const auto* weapon = std::get_if<WeaponCode>(&type)) addWeapons(context_.record, *weapon, 1);
    if (type == RewardKind(Currency::coin)) context_.balances.addCoin(gain.amount);
    if (type == RewardKind(Currency::xp)) context_.balances.addXp(gain.amount);
    if (type == RewardKind(Currency::upgradeStone)) context_.balances.addUpgradeStone(gain.amount);
}

std::string earnLine(const Reward& gain) {
    if (const auto* weapon = std::get_if<WeaponCode>(&gain.kind)) {
        return fmt::format("<color=yellow>[무기] {} 1개 획득!</color>", displayName(*weapon));
    }
    const std::string amount = GetText(gain.amount, 2);
    if (gain.kind == RewardKind(Currency::coin)) return fmt::format("[COIN] {} 획득!", amount);
    if (gain.kind == RewardKind(Currency::xp)) return fmt::format("[XP] {} 획득!", amount);
    if (gain.kind == RewardKind(Currency::upgradeStone))
        return fmt::format("<color=blue>[강화석] {} 획득!</color>", amount);
    return "오류가 발생하였습니다.";
}

}  // namespace ew

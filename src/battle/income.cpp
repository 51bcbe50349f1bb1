/*
 * Works out what the relics do and what battle income is worth with them. A relic's level goes
 * into relicEffect, whose percentage withRelic turns into a whole bonus for incomeOf;
 * dungeonReward gives a plain amount without these bonuses. Nothing here changes the record.
 */
#include "battle/income.h"

#include <cmath>

namespace ew {
namespace {

BigInt withRelic(const PlayerRecord& record, RelicCode relic, BigInt value) {
    const float factor = relicEffect(record, relic) / 100;
    // In the default rounding mode halves go to the even neighbour.
    return value += BigInt(std::nearbyint(value.get_d() * factor));
}

}  // namespace

float relicEffect(RelicCode relic, std::int64_t level) {
    switch (relic) {
        case RelicCode::relicsStoneDrop: return static_cast<float>(level) * 0.01f;
        // damageOf works this bonus out by itself, so both must change together.
        case RelicCode::relicsAttackPower: return static_cast<float>(level - 1) * 0.1f;
        // Whole-number division: levels 1 to 10 give 30 and level 11 gives 31.
        case RelicCode::relicsDungeonDuration: return static_cast<float>(30 + (level - 1) / 10);
        case RelicCode::relicsDropRate: return static_cast<float>(level) * 0.001f;
        case RelicCode::relicsGoldValue:
        case RelicCode::relicsXpValue: return static_cast<float>(level - 1) * 0.2f;
    }
    return 0;
}

float relicEffect(const PlayerRecord& record, RelicCode relic) {
    return relicEffect(relic, record.relics[relic].level);
}

BigInt incomeOf(const PlayerRecord& record, Currency currency, const BigInt& value) {
    BigInt doubled = value * kIncomeFactor;
    if (currency == Currency::xp) return withRelic(record, RelicCode::relicsXpValue, std::move(doubled));
    if (currency != Currency::coin) return doubled;
    // Each skin adds a fifth, and the relic then works on the sum: 1000 with 3 skins becomes 2000,
    // then 3200.
    doubled += doubled * (record.skinList.size() * 2) / 10;
    return withRelic(record, RelicCode::relicsGoldValue, std::move(doubled));
}

Reward dungeonReward(const PlayerRecord& record, Dungeon dungeon, int level) {
    const BigInt steps = BigInt(record.userLevel) * level;
    return dungeon == Dungeon::Gold ? Reward{Currency::coin, steps * 10'000'000} : Reward{Currency::xp, steps * 10};
}

}  // namespace ew

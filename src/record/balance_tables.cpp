/*
 * Fills the hit point tables from the texts of a snapshot's children, whose names are built from
 * enum members, places and tiers. Each reader stops at the first text that does not parse and
 * returns its key. Entries read before that stay written, so a failed table is only partly filled.
 */
#include "record/balance_tables.h"

#include "platform/engine/log.h"

namespace ew {
namespace {

// Leaves the value untouched when the text is no number.
bool parseInto(BigInt& value, std::string_view text) {
    const std::optional<BigInt> parsed = parseBig(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

}  // namespace

Result<> readDungeonMonsterHp(const Snapshot& node, BalanceTables& tables) {
    for (const Dungeon dungeon : allOf<Dungeon>) {
        for (int level = 1; level <= kDungeonLevels; ++level) {
            // Keys run from "GoldLv1" to "XpLv10", while the array counts levels from 0.
            const std::string key = fmt::format("{}Lv{}", nameOf(dungeon), level);
            if (!parseInto(tables.dungeon[dungeon][level - 1], node.child(key).text())) return Failure{key};
        }
    }
    return Done{};
}

Result<> readMonsterHp(const Snapshot& node, BalanceTables& tables) {
    for (const MonsterVariant variant : allOf<MonsterVariant>) {
        const std::string key(nameOf(variant));
        if (!parseInto(tables.variants[variant], node.child(key).text())) return Failure{key};
    }
    // One iterator runs on through all places, so the order of kPlaces decides which round a value
    // belongs to: the 15 of the first place are rounds 130 to 144.
    auto round = tables.secondLap.begin();
    for (const Place& place : kPlaces) {
        const std::string key(place.secondLapKey);
        log::debug("{}", place.label);
        log::debug("{}", node.child(key).text());
        const std::vector<std::string> values = split(node.child(key).text(), "/");
        for (std::size_t i = 0; i < static_cast<std::size_t>(place.rounds); ++i) {
            // Too few values fail before the iterator moves; values beyond the place's rounds are
            // ignored.
            if (i >= values.size() || !parseInto(*round++, values[i])) return Failure{key};
        }
    }
    return Done{};
}

Result<> readPromoteMonsterHp(const Snapshot& node, BalanceTables& tables) {
    for (int tier = 1; tier <= kLastTier; ++tier) {
        const std::string key(tierOf(tier).key);
        if (!parseInto(tables.promotion[tier - 1], node.child(key).text())) return Failure{key};
    }
    return Done{};
}

}  // namespace ew

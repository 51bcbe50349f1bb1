/*
 * Builds the list that ties storage keys to fields of the player's record, and turns those fields
 * into stored values and back. recordKeys runs the Table methods in a fixed sequence and each
 * appends its entries, so the sequence of calls and loops is also the order in which a save
 * writes. An entry that holds a value does so through a pointer into the record, which must
 * therefore stay in place while the entries are in use. RecordKey::stored and RecordKey::load
 * choose the conversion by the type of that pointer or wrapper.
 */
#include "record/record_keys.h"

#include <fmt/core.h>

namespace ew {
namespace {

using Use = RecordKey::Use;

// Joins several lambdas into one visitor for std::visit. The using declaration brings their call
// operators into one overload set; without it the call would be ambiguous.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

// Writes the field only when parsing succeeded, which is how a failed load leaves the old value
// standing. The braced arguments in load work because T is then deduced from the field pointer
// alone.
template <class T>
bool assign(T* field, std::optional<T> parsed) {
    if (parsed) *field = std::move(*parsed);
    return parsed.has_value();
}

// One bad piece rejects the whole list: "3/7/12" gives {3, 7, 12}, but a piece that parseInt
// refuses gives nullopt, not a shorter list.
std::optional<std::vector<int>> parseIntList(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& piece : split(text, "/")) {
        // emplace_back adds a zero and returns a reference to it, which assign then overwrites.
        if (!assign(&numbers.emplace_back(), parseInt(piece))) return std::nullopt;
    }
    return numbers;
}

// Some stored names differ from the enumerators: ElimMonster is kept as "EliminateMonster" and
// Ranking as "RankingDungeon". Changing a string here detaches the values already stored under it.
constexpr std::pair<QuestKey, std::string_view> kQuestKeys[] = {{QuestKey::ElimMonster, "EliminateMonster"},
                                                                {QuestKey::WeaponUpgrade, "WeaponUpgrade"},
                                                                {QuestKey::Gacha, "Gacha"},
                                                                {QuestKey::Time, "Time"},
                                                                {QuestKey::RoundBoss, "RoundBoss"},
                                                                {QuestKey::Ranking, "RankingDungeon"}};

/// The six lower grades kind by kind, then the mystic four.
std::vector<WeaponCode> weaponSaveOrder() {
    std::vector<WeaponCode> order;
    for (const WeaponKind kind : {WeaponKind::Cane, WeaponKind::Staff, WeaponKind::Wand, WeaponKind::Rod}) {
        for (const WeaponCode weapon : allOf<WeaponCode>) {
            if (kindOf(weapon) == kind && gradeOf(weapon) != WeaponGrade::mystic) order.push_back(weapon);
        }
    }
    // Takes the tail of the enumeration, one entry per weapon kind, so the mystic weapons must be
    // its last values. A lower grade added behind them would be listed twice and push a mystic one
    // out.
    order.insert(order.end(), allOf<WeaponCode>.end() - countOf<WeaponKind>, allOf<WeaponCode>.end());
    return order;
}

class Table {
public:
    std::vector<RecordKey> keys;

    /// A key that is read by itself.
    void single(const std::string& key, RecordKey::Field field, Snapshot fresh = {}, Use use = Use::LoadAndSave) {
        // The key doubles as its node, the case in which the loader takes the node's own value and
        // not a child's.
        keys.push_back({key, field, key, std::move(fresh), use});
    }

    /// A key that is read together with the others of its node.
    void child(const std::string& node, std::string_view key, RecordKey::Field field, Snapshot fresh = {},
               Use use = Use::LoadAndSave) {
        // The loader cuts the node and the slash off again to find the child, so the full key has
        // to begin with the node. Both parts may hold slashes themselves.
        keys.push_back({fmt::format("{}/{}", node, key), field, node, std::move(fresh), use});
    }

    void weapons(PlayerRecord& r) {
        single("getnowequip", &r.nowequip, "normalCane");
        for (const WeaponCode code : weaponSaveOrder()) {
            const std::string node = fmt::format("equipment/{}", nameOf(code));
            // Only normalCane starts out owned: 1 for it and 0 for the others serve as a new
            // player's VALUE and UNLOCKED.
            const int starter = code == WeaponCode::normalCane;
            child(node, "VALUE", RecordKey::IntAsText{&r.weapons[code].VALUE}, starter);
            child(node, "UPGRADE", RecordKey::IntAsText{&r.weapons[code].UPGRADE}, 0);
            child(node, "UNLOCKED", RecordKey::UnlockedText{&r.weapons[code].UNLOCKED}, starter);
        }
    }

    void standing(PlayerRecord& r) {
        single("playerBasePowerLevel", &r.playerBasePowerLevel, "1");
        for (const Critical critical : allOf<Critical>) {
            // A multiplier of 2 gives "player2XCriticalPercent". The loading steps spell these
            // names out, so both places have to agree.
            single(fmt::format("player{}XCriticalPercent", multiplierOf(critical)), &r.criticalPercent[critical], 0.f);
        }
        single("coins", &r.usercoin, "0");
        single("rubys", &r.userRuby, "0");
        single("upgradestone", &r.userUpgradeStone, "0");
        single("xp", &r.userXP, "10");
        single("bestmap", RecordKey::RoundName{&r.bestmap}, mapName(1));
        single("nowmap", RecordKey::RoundName{&r.nowmap}, mapName(1));
        child("dungeonticket", "Xp", &r.dungeons[Dungeon::Xp].tickets, 0);
        child("dungeonticket", "Coin", &r.dungeons[Dungeon::Gold].tickets, 0);
        child("skin", "nowSkin", &r.nowSkin, std::string(kNoCostume));
        // The fresh list is joined while the table is built, so it is what the record holds at
        // that moment. Loading writes it when the whole node is missing, but does not read a
        // stored list into the record.
        child("skin", "skinList", &r.skinList, join(r.skinList, "/"), Use::SaveOnly);
        single("chatbanuser", &r.chatBanUsers);
        single("season2RealRanked", &r.userRankingBestScore, "0");
        single("goldDungeonBest", &r.dungeons[Dungeon::Gold].bestLevel, 0);
        single("xpDungeonBest", &r.dungeons[Dungeon::Xp].bestLevel, 0);
        single("UserPromote", &r.userPromotion, 1);
    }

    void quests(PlayerRecord& r) {
        for (const auto& [quest, key] : kQuestKeys) child("quest/day", key, &r.questTDNow[quest], 0);
        // Lies below quest/day in storage but is a node of its own: nodes are matched by their
        // full name, so reading quest/day does not load it.
        single("quest/day/complete", &r.questTDCompleteList);
        for (const auto& [quest, key] : kQuestKeys) {
            if (hasRepeatQuest(quest)) child("quest/repeat", key, &r.questRPNow[quest], 0);
        }
        single("BattlePassS2Real/Point", &r.userBattlePassPoint, 0);
        single("BattlePassS2Real/freePassEarn", &r.freePassEarn);
        single("BattlePassS2Real/premiumPassEarn", &r.premiumPassEarn);
    }

    void collection(PlayerRecord& r) {
        for (const SkillCode skill : allOf<SkillCode>) {
            // Each level is its own node, which is why readSkillLevels asks for them one at a
            // time; the counts below share the node Skills/Count.
            single(fmt::format("Skills/{}Level", nameOf(skill)), &r.skills[skill].level, 0);
        }
        for (const SkillCode skill : allOf<SkillCode>) {
            child("Skills/Count", fmt::format("{}Count", nameOf(skill)), &r.skills[skill].count, "0");
        }
        single("Skills/SkillEquip", &r.getSkillList, "");
        child("Gacha", "userWeaponGachaCount", &r.userWeaponGachaCount, "0");
        child("Gacha", "userWeaponGachaLevel", &r.userWeaponGachaLevel, "1");
        // Cuts six characters off the relic's name without looking at them, so each name has to
        // begin with "relics".
        const auto bare = [](RelicCode relic) { return nameOf(relic).substr(std::string_view("relics").size()); };
        for (const RelicCode relic : allOf<RelicCode>) {
            child("Relics", fmt::format("Level/{}", bare(relic)), &r.relics[relic].level, 1);
        }
        for (const RelicCode relic : allOf<RelicCode>) {
            child("Relics", fmt::format("Count/{}", bare(relic)), &r.relics[relic].count, 0);
        }
    }

    void progress(PlayerRecord& r) {
        // Has neither a field nor a fresh value: the saver recognises SaveTime and writes the
        // server's time at this place in the order, and readLastEnter reads it back.
        single("Att/LastEnter", RecordKey::SaveTime{}, {}, Use::SaveOnly);
        single("GuideMissionLevel", &r.userGuideMissionLevel, 1);
        for (const MonsterKind kind : allOf<MonsterKind>) {
            child("Achievement", fmt::format("monster{}Count", nameOf(kind)), &r.monsterCounts[kind]);
        }
        child("event/clover", "eventClover", &r.eventClover, 0);
        child("event/clover", "eventTodayCloverCount", &r.eventTodayCloverCount, 0);
        // The LoadOnly keys are dropped from the saver's list, so a save does not overwrite them.
        single("Earn/newUserReward", &r.newUserReward, 0, Use::LoadOnly);
        single("_Season2RealNowRanking", &r.userRankingofRankSeason2, 0, Use::LoadOnly);
        single("_xpNowRanking", &r.userRankingofXP, 0, Use::LoadOnly);
    }
};

}  // namespace

std::vector<RecordKey> recordKeys(PlayerRecord& record) {
    Table table;
    table.weapons(record);
    table.standing(record);
    table.quests(record);
    table.collection(record);
    table.progress(record);
    // A member of a local is not moved implicitly; without std::move the vector would be copied.
    return std::move(table.keys);
}

// The generic lambda serves the pointers that have no lambda of their own (int, float, bool and
// string), since overload resolution prefers an equally good non-template match. SaveTime yields
// an empty snapshot.
Snapshot RecordKey::stored() const {
    return std::visit(Overloaded{
                          [](auto* plain) { return Snapshot(*plain); },
                          [](BigInt* big) { return Snapshot(big->get_str()); },
                          [](std::vector<std::string>* list) { return Snapshot(join(*list, "/")); },
                          [](std::vector<int>* list) {
                              std::vector<std::string> pieces;
                              for (const int number : *list) pieces.push_back(std::to_string(number));
                              return Snapshot(join(pieces, "/"));
                          },
                          [](RoundName round) { return Snapshot(mapName(*round.value)); },
                          [](IntAsText number) { return Snapshot(std::to_string(*number.value)); },
                          [](UnlockedText flag) { return Snapshot(*flag.value ? "1" : "0"); },
                          [](SaveTime) { return Snapshot(); },
                      },
                      field);
}

// The const covers only the pointer, so the record behind it still changes. A bool needs text that
// parses as an integer, and any number but 0 is true. UnlockedText accepts whatever it is given
// and is true for "1" alone; strings, string lists and SaveTime do not fail either.
bool RecordKey::load(const std::string& text) const {
    return std::visit(Overloaded{
                          [&](int* number) { return assign(number, parseInt(text)); },
                          [&](float* number) { return assign(number, parseFloat(text)); },
                          [&](bool* flag) { return parseInt(text) && assign(flag, {parseInt(text) != 0}); },
                          [&](BigInt* big) { return assign(big, parseBig(text)); },
                          [&](std::string* plain) { return assign(plain, {text}); },
                          [&](std::vector<std::string>* list) { return assign(list, {split(text, "/")}); },
                          [&](std::vector<int>* list) { return assign(list, parseIntList(text)); },
                          [&](RoundName round) { return assign(round.value, parseMap(text)); },
                          [&](IntAsText number) { return assign(number.value, parseInt(text)); },
                          [&](UnlockedText flag) { return assign(flag.value, {text == "1"}); },
                          [](SaveTime) { return true; },
                      },
                      field);
}

}  // namespace ew

/*
 * Sets up a new player's record and applies the counting, cap and daily rules to it; the counters
 * saturate instead of overflowing.
 */
#include "record/player_record.h"

namespace ew {

PlayerRecord::PlayerRecord() : skinList(namesOf<CostumeCode>.begin(), namesOf<CostumeCode>.end()) {
    // Leveled starts at 0, which suits skills, but a relic without bonus is level 1.
    for (Leveled& relic : relics) relic.level = 1;
}

void countQuest(PlayerRecord& record, QuestKey quest, int times) {
    addSaturating(record.questTDNow[quest], times);
    if (hasRepeatQuest(quest)) addSaturating(record.questRPNow[quest], times);
}

void addWeapons(PlayerRecord& record, WeaponCode weapon, int count) {
    addSaturating(record.weapons[weapon].VALUE, count);
}

bool skillAtCap(const PlayerRecord& record, SkillCode skill) {
    // Added in 64 bits so that large stored values cannot overflow; level 30 with 20 copies is at
    // the cap.
    return std::int64_t{record.skills[skill].level} + record.skills[skill].count >= MaxSkillCount;
}

void DailyReset(PlayerRecord& record) {
    record.questTDNow = {};
    record.questTDCompleteList.clear();
    // Tickets add to those left, 2 becoming 5, so each call grants them again. The repeat counters
    // are kept.
    for (DungeonRecord& dungeon : record.dungeons) addSaturating(dungeon.tickets, kTicketsPerDay);
    record.eventTodayCloverCount = 0;
}

}  // namespace ew

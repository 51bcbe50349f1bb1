#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "record/catalogue.h"
#include "record/map.h"
#include "record/numbers.h"

namespace ew {

inline constexpr int kTopWeaponLevel = 100;

struct WeaponRecord {
    int VALUE = 0;  ///< Copies held.
    int UPGRADE = 0;
    bool UNLOCKED = false;

    /// The level that the attack and the next upgrade's cost count: a stored one outside 0 to 100 as the nearest.
    int level() const { return std::clamp(UPGRADE, 0, kTopWeaponLevel); }

    bool operator==(const WeaponRecord&) const = default;
};

/// A skill or a relic: its level, and the copies not yet spent on it.
struct Leveled {
    int level = 0;
    int count = 0;

    bool operator==(const Leveled&) const = default;
};

struct DungeonRecord {
    int tickets = 0;
    int bestLevel = 0;

    bool operator==(const DungeonRecord&) const = default;
};

/// All that is kept of one player. record_keys.cpp says under which key and in which form each field is stored.
struct PlayerRecord {
    PlayerRecord();

    BigInt usercoin;
    BigInt userRuby;
    BigInt userUpgradeStone;
    BigInt userXP;
    int userLevel = 1;  ///< Not stored: it follows from `userXP`.

    Map nowmap = 1;
    Map bestmap = 1;
    /// A `WeaponCode` and a `CostumeCode` or "No". Any other stored text is kept as it is.
    std::string nowequip;
    std::string nowSkin;
    std::vector<std::string> skinList;
    EnumArray<WeaponCode, WeaponRecord> weapons;

    BigInt playerBasePowerLevel = 1;
    EnumArray<Critical, float> criticalPercent;
    int userPromotion = 1;

    EnumArray<SkillCode, Leveled> skills;  ///< Level 0 is not yet learnt.
    std::string getSkillList;              ///< The equipped skills in the bar's order, joined by "/".
    EnumArray<RelicCode, Leveled> relics;  ///< Level 1 is no bonus yet.
    int userWeaponGachaLevel = 1;
    int userWeaponGachaCount = 0;

    EnumArray<QuestKey, int> questTDNow;  ///< Today's counters.
    EnumArray<QuestKey, int> questRPNow;  ///< The repeat quests' counters.
    std::vector<std::string> questTDCompleteList;
    EnumArray<Dungeon, DungeonRecord> dungeons;

    int userBattlePassPoint = 0;
    std::vector<int> freePassEarn;
    std::vector<int> premiumPassEarn;
    int userGuideMissionLevel = 1;
    bool newUserReward = false;

    BigInt userRankingBestScore;
    int userRankingofRankSeason2 = 0;  ///< Set by the operators' side; 0 is unranked.
    int userRankingofXP = 0;

    EnumArray<MonsterKind, int> monsterCounts;
    BigInt eventClover;
    int eventTodayCloverCount = 0;
    std::vector<std::string> chatBanUsers;

    bool operator==(const PlayerRecord&) const = default;
};

/// Counts for the daily quest, and for the repeat quest where there is one.
void countQuest(PlayerRecord& record, QuestKey quest, int times = 1);
/// Adds copies and leaves the weapon locked if it is.
void addWeapons(PlayerRecord& record, WeaponCode weapon, int count);
/// More copies would be of no use.
bool skillAtCap(const PlayerRecord& record, SkillCode skill);
inline constexpr int kTicketsPerDay = 3;

/// What a new day brings: fresh daily quests, tickets of each kind, and the roulette's turns.
void DailyReset(PlayerRecord& record);

}  // namespace ew

#pragma once

// The daily and repeat quests. A claim marks the record and gives the codes to grant; one that is refused gives none.

#include <string_view>
#include <vector>

#include "record/rewards.h"

namespace ew {

struct Quest {
    std::string_view title;
    std::string_view picture;
    int dailyTarget;
    int repeatBlock;  ///< 0 where there is no repeat quest.
};

inline constexpr EnumArray<QuestKey, Quest> kQuests{{{
    {"몬스터 처치", "icons/damage", 1000, 3000},
    {"플레이 시간(초)", "icons/clock", 600, 600},
    {"라운드 보스 도전", "icons/skull", 10, 0},
    {"랭킹전 도전", "menu/ranking", 1, 0},
    {"뽑기", "menu/gacha", 30, 30},
    {"무기 합성·강화", "menu/inventory", 30, 30},
}}};

inline constexpr int kDailyQuestRuby = 1000;
/// For each whole block.
inline constexpr int kRepeatQuestRuby = 150;
/// For a daily claim, and for each whole block of a repeat claim.
inline constexpr int kQuestPassPoints = 1;

bool dailyClaimed(const PlayerRecord& record, QuestKey quest);
/// A quest claimed today stands at 0, whatever has been counted since.
int dailyProgress(const PlayerRecord& record, QuestKey quest);
bool canClaimDaily(const PlayerRecord& record, QuestKey quest);
/// The whole blocks in the repeat counter: each is worth ruby and one pass point.
int repeatBlocks(const PlayerRecord& record, QuestKey quest);
bool anyQuestClaimable(const PlayerRecord& record);
/// Sets the counters of the quests claimed today back to 0, whatever has been counted since.
void holdClaimedDailyQuests(PlayerRecord& record);

[[nodiscard]] std::vector<RewardCode> claimDaily(PlayerRecord& record, QuestKey quest);
/// Leaves the remainder in the counter.
[[nodiscard]] std::vector<RewardCode> claimRepeat(PlayerRecord& record, QuestKey quest);

}  // namespace ew

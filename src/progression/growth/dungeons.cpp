/*
 * Works out which dungeon level is open and takes tickets from the record, either one for a fight
 * or several for a sweep.
 */
#include "progression/growth/dungeons.h"

#include <algorithm>

#include "battle/income.h"

namespace ew {

int highestOpenLevel(const PlayerRecord& record, Dungeon dungeon) {
    // Clamped before the + 1: a best level of 0 or below opens level 1, and clearing the last
    // level leaves that one open.
    return std::clamp(record.dungeons[dungeon].bestLevel, 0, kDungeonLevels - 1) + 1;
}

BigInt sweepAmount(const PlayerRecord& record, Dungeon dungeon, int tickets) {
    return dungeonReward(record, dungeon, highestOpenLevel(record, dungeon)).amount * tickets;
}

bool spendDungeonTicket(PlayerRecord& record, Dungeon dungeon) {
    int& held = record.dungeons[dungeon].tickets;
    if (held < 1) return false;
    --held;
    return true;
}

Result<RewardCode> sweepTickets(PlayerRecord& record, Dungeon dungeon, int tickets) {
    int& held = record.dungeons[dungeon].tickets;
    if (held < tickets) return Failure{"티켓이 부족합니다!"};
    // Refuses 0 and negative counts, which pass the test above; a negative one would add tickets
    // below.
    if (tickets <= 0) return Failure{"1개 이상으로 설정해주세요."};
    held -= tickets;
    return rewardCode(kDungeonKinds[dungeon].prize, sweepAmount(record, dungeon, tickets));
}

}  // namespace ew

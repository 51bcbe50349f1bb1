/*
 * Adds to the Time quest after each one-second wait, for as long as the routine runs.
 */
#include "progression/daily/play_time.h"

#include "record/player_record.h"

namespace ew {

Routine PlayTime::OnlineTime() {
    while (true) {
        co_await seconds(1);
        countQuest(record_, QuestKey::Time);
        _buffGO->setVisible(true);
    }
}

}  // namespace ew

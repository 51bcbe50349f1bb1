/*
 * Keeps three badges in step with the player's record and the stored mailbox. The welcome gift is
 * checked once at the start, while an endless routine repeats the quest check and starts each
 * mailbox read as a routine of its own.
 */
#include "progression/daily/red_dot_manager.h"

#include "app/server_time.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "progression/daily/presents.h"
#include "progression/daily/quests.h"

namespace ew {

void RedDotManager::start() {
    CheckNewUserEvent();
    routines_.start(CheckRoutine());
}

void RedDotManager::CheckNewUserEvent() {
    _newUserEvent->light(!context_.record.newUserReward);
}

void RedDotManager::CheckQuest() {
    _quest->light(anyQuestClaimable(context_.record));
}

void RedDotManager::CheckPost() {
    routines_.restart(reading_, readPost());
}

Routine RedDotManager::CheckRoutine() {
    while (true) {
        CheckQuest();
        // A slow read is left to finish, even over several rounds, and the quest badge keeps its
        // pace meanwhile.
        if (!reading_.running()) CheckPost();
        co_await seconds(10);
    }
}

Routine RedDotManager::readPost() {
    const Result<Snapshot> presents = co_await context_.services.database.read(mailboxOf(context_.run));
    // The check runs every ten seconds: it asks the time service only while the game has no answer of it.
    DateTime now = context_.serverTime.estimate();
    if (now.isMin()) now = co_await context_.serverTime.GetServerDateTime();
    if (presents && !now.isMin()) _post->light(Mailbox::from(presents->text(), now).hasClaimable());
}

}  // namespace ew

/*
 * Works out quest progress from the record and takes claims from it. A daily quest is claimed once
 * its name stands in questTDCompleteList, and its progress then reads as 0, which alone bars a
 * second claim. A repeat quest gives up full blocks of its counter. Claims add the pass points
 * themselves but only return the ruby, which the caller has to pay.
 */
#include "progression/daily/quests.h"

namespace ew {
namespace {

// Finds a name anywhere in the entry, and the first key in order wins. No key's name may therefore
// be contained in that of a later key.
std::optional<QuestKey> questIn(std::string_view entry) {
    for (const QuestKey quest : allOf<QuestKey>) {
        if (entry.find(nameOf(quest)) != std::string_view::npos) return quest;
    }
    return std::nullopt;
}

// Keeps repeatBlocks from dividing by 0.
static_assert(std::ranges::all_of(allOf<QuestKey>, [](QuestKey quest) {
    return hasRepeatQuest(quest) == (kQuests[quest].repeatBlock > 0);
}));

}  // namespace

bool dailyClaimed(const PlayerRecord& record, QuestKey quest) {
    return std::ranges::any_of(record.questTDCompleteList,
                               [quest](const std::string& entry) { return questIn(entry) == quest; });
}

int dailyProgress(const PlayerRecord& record, QuestKey quest) {
    return dailyClaimed(record, quest) ? 0 : record.questTDNow[quest];
}

bool canClaimDaily(const PlayerRecord& record, QuestKey quest) {
    return dailyProgress(record, quest) >= kQuests[quest].dailyTarget;
}

// With a block of 10, a counter of 25 holds 2 blocks. A negative counter holds none.
int repeatBlocks(const PlayerRecord& record, QuestKey quest) {
    return hasRepeatQuest(quest) ? std::max(0, record.questRPNow[quest] / kQuests[quest].repeatBlock) : 0;
}

bool anyQuestClaimable(const PlayerRecord& record) {
    return std::ranges::any_of(allOf<QuestKey>, [&record](QuestKey quest) {
        return canClaimDaily(record, quest) || repeatBlocks(record, quest) > 0;
    });
}

// Writes the 0 back, so that what is counted after a claim does not pile up in the record.
void holdClaimedDailyQuests(PlayerRecord& record) {
    for (const QuestKey quest : allOf<QuestKey>) record.questTDNow[quest] = dailyProgress(record, quest);
}

std::vector<RewardCode> claimDaily(PlayerRecord& record, QuestKey quest) {
    if (!canClaimDaily(record, quest)) return {};
    record.questTDNow[quest] = 0;
    record.questTDCompleteList.emplace_back(nameOf(quest));
    addSaturating(record.userBattlePassPoint, kQuestPassPoints);
    return {rewardCode(Currency::ruby, kDailyQuestRuby)};
}

std::vector<RewardCode> claimRepeat(PlayerRecord& record, QuestKey quest) {
    // The rest of a counter that is worth more than one code can hold waits for the next claim.
    constexpr int kMostBlocks = std::numeric_limits<int>::max() / kRepeatQuestRuby;
    const int blocks = std::min(repeatBlocks(record, quest), kMostBlocks);
    if (blocks == 0) return {};
    // Takes only the paid blocks: 25 with a block of 10 keeps 5 towards the next.
    record.questRPNow[quest] -= blocks * kQuests[quest].repeatBlock;
    // Widened before the product, because kMostBlocks bounds only the ruby to an int.
    addSaturating(record.userBattlePassPoint, std::int64_t{blocks} * kQuestPassPoints);
    return {rewardCode(Currency::ruby, blocks * kRepeatQuestRuby)};
}

}  // namespace ew

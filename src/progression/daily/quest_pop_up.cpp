/*
 * Shows the daily and the repeat quests and pays their claims. The rows are built once, and their
 * bars, prizes and buttons ask the record through callbacks, so nothing has to refresh them after
 * a claim. A button calls claimDaily or claimRepeat, which changes the record and returns the
 * reward codes, and pay() hands these on. While the menu is open, GetValues keeps the counters of
 * claimed daily quests at 0.
 */
#include "progression/daily/quest_pop_up.h"

#include <fmt/core.h>

#include "app/game_object_manager.h"
#include "app/reward_pop_up.h"
#include "app/system_check.h"
#include "progression/daily/quests.h"
#include "progression/daily/red_dot_manager.h"

namespace ew {
namespace {

using Count = std::function<int()>;

Make<Node> section(std::string_view title, std::string_view note) {
    return row(10, label(title, theme::heading.sized(24)), label(note, theme::note.right()).oneLine().grow())
        .padding(6, 0)
        .height(34);
}

Make<Node> progress(const Quest& quest, Count counter, int target, Color color) {
    auto bar = make<ProgressBar>(color).watch([counter = std::move(counter), target](ProgressBar& shown) {
        shown.setValue(1.0 * counter() / target);
        shown.setText(fmt::format("{}/{}", counter(), target));
    });
    return column(2, label(quest.title, theme::body.left()).oneLine(), std::move(bar)).centred().grow();
}

/// What `claims` claims pay in ruby and in pass points.
Make<Node> prizes(const Count& claims, int rubyEach) {
    // Holds `claims` by reference, which is enough because it runs only within this call.
    const auto line = [&claims](std::string_view picture, long each) {
        // Copies `claims`, because the label keeps asking for its text after this call has
        // returned.
        const auto text = [claims, each] { return std::to_string(claims() * each); };
        return amount(picture, liveLabel(text, theme::body.sized(19).left()).grow(), 26);
    };
    return column(2, line(GameObjectManager::rubyImg, rubyEach), line("icons/passPoint", kQuestPassPoints))
        .centred()
        .width(132);
}

Make<Node> questRow(const Quest& quest, Make<Node> bar, Make<Node> pays, Make<Button> claim) {
    return card(image(quest.picture).size(52), std::move(bar), std::move(pays), claim.size(108, 58)).padding(12, 9);
}

}  // namespace

QuestPopUp::QuestPopUp(SceneContext& context, RedDotManager& badges)
    : MenuPopUp(context, "퀘스트", "QuestPopUp::CloseQuestPopUp", [this] { CloseQuestPopUp(); }), badges_(badges) {
    ScrollList& list = body().add(scrollList(7));
    list.add(section("일일 퀘스트", "매일 자정에 초기화됩니다"));
    for (const QuestKey quest : allOf<QuestKey>) list.add(dailyRow(quest));
    list.add(section("반복 퀘스트", "쌓인 만큼 한 번에 받습니다"));
    for (const QuestKey quest : allOf<QuestKey>) {
        // A quest without a repeat form has no positive block, and its bar would divide by that.
        if (hasRepeatQuest(quest)) list.add(repeatRow(quest));
    }
}

// The callbacks keep a reference to the record, which has to outlive the row. A daily quest pays a
// single claim, hence the constant 1 for the prizes.
Make<Node> QuestPopUp::dailyRow(QuestKey quest) {
    const PlayerRecord& record = context_.record;
    const Quest& facts = kQuests[quest];
    const Count counter = [&record, quest] { return dailyProgress(record, quest); };
    auto claim = button(call("QuestPopUp::BtnDayClick", nameOf(quest)), "받기", theme::confirm,
                        [this, quest] { BtnDayClick(quest); });
    return questRow(facts, progress(facts, counter, facts.dailyTarget, theme::green),
                    prizes([] { return 1; }, kDailyQuestRuby),
                    claim.enabledIf([&record, quest] { return canClaimDaily(record, quest); }))
        .add(doneCover().shownIf([&record, quest] { return dailyClaimed(record, quest); }));
}

// The bar sets the whole counter against one block, while the prizes count all full blocks. With a
// block of 10, a counter of 25 reads 25/10 and shows the prize of two claims; below 10 the prize
// is 0 and the button is off.
Make<Node> QuestPopUp::repeatRow(QuestKey quest) {
    const PlayerRecord& record = context_.record;
    const Quest& facts = kQuests[quest];
    const Count counter = [&record, quest] { return record.questRPNow[quest]; };
    const Count blocks = [&record, quest] { return repeatBlocks(record, quest); };
    auto claim = button(call("QuestPopUp::BtnRepeatClick", nameOf(quest)), "받기", theme::confirm,
                        [this, quest] { BtnRepeatClick(quest); });
    return questRow(facts, progress(facts, counter, facts.repeatBlock, theme::blue), prizes(blocks, kRepeatQuestRuby),
                    claim.enabledIf([blocks] { return blocks() > 0; }));
}

void QuestPopUp::OpenQuestPopUp() {
    if (toggleOpen()) routines_.start(GetValues());
}

void QuestPopUp::CloseQuestPopUp() {
    closeMenu();
    badges_.CheckQuest();
}

// Repeated at every physics step, since a claimed quest's counter can go on rising while the menu
// is open.
Routine QuestPopUp::GetValues() {
    while (true) {
        holdClaimedDailyQuests(context_.record);
        co_await physicsStep();
    }
}

void QuestPopUp::BtnDayClick(QuestKey types) {
    // A claim made while the reset is pending would be entered in the list of a day that is
    // ending. Repeat quests have no such list and need no wait.
    if (waitsForDailyReset(context_)) return;
    pay(claimDaily(context_.record, types));
}

void QuestPopUp::BtnRepeatClick(QuestKey types) {
    pay(claimRepeat(context_.record, types));
}

// A refused claim returns no codes and opens no reward. For any other, the record has already been
// charged, so its codes must be paid here or they are lost.
void QuestPopUp::pay(const std::vector<RewardCode>& rewards) {
    if (!rewards.empty()) context_.rewards.GiveReward(rewards);
}

}  // namespace ew

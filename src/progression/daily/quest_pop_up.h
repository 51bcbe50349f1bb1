#pragma once

#include "app/kit/pop_up.h"
#include "record/rewards.h"

namespace ew {

class RedDotManager;

class QuestPopUp : public MenuPopUp {
public:
    QuestPopUp(SceneContext& context, RedDotManager& badges);

    void OpenQuestPopUp();
    void CloseQuestPopUp();
    void BtnDayClick(QuestKey types);
    void BtnRepeatClick(QuestKey types);

private:
    Make<Node> dailyRow(QuestKey quest);
    Make<Node> repeatRow(QuestKey quest);
    /// Holds the counters of the quests claimed today at 0. The rows follow the record by themselves.
    Routine GetValues();
    void pay(const std::vector<RewardCode>& rewards);

    RedDotManager& badges_;
};

}  // namespace ew

#pragma once

#include "app/kit/pop_up.h"
#include "progression/daily/battle_pass.h"

namespace ew {

class BattlePassPopUp : public MenuPopUp {
public:
    explicit BattlePassPopUp(SceneContext& context);

    void OpenBattlePassPopUp();
    void CloseBattlePassPopUp() { closeMenu(); }
    void GetRewardFreeBattlePass(int number) { claim(PassTrack::Free, number); }
    void GetRewardPremiumBattlePass(int number) { claim(PassTrack::Premium, number); }

private:
    Make<Node> header();
    Make<Node> tierRow(int tier);
    Make<Button> rewardButton(PassTrack track, int tier);
    void claim(PassTrack track, int tier);
    /// Asks how long the season lasts. The points and the tiers follow the record by themselves.
    Routine Check();

    Label* _SeasonRemainTime = nullptr;
    ScrollList* tiers_ = nullptr;
};

}  // namespace ew

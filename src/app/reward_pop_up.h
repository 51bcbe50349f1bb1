#pragma once

#include <vector>

#include "app/context.h"
#include "platform/engine/make.h"
#include "platform/engine/routine.h"
#include "record/rewards.h"

namespace ew {

/// A reward's picture on its frame, with the amount.
Make<Node> rewardTile(const Reward& reward, float side = 104);

/// Grants rewards, and shows them as tiles on a panel that a touch closes.
class RewardPopUp : public Node {
public:
    explicit RewardPopUp(Context& context);

    /// Credits the whole list before it returns, so a save in the same frame holds it; only the tiles are paced. Skill
    /// copies beyond the cap become ruby, which is shown even for a silent grant.
    void GiveReward(const std::vector<RewardCode>& list, bool silent = false);
    /// The same for what `grant` has credited already: only the tiles, and the word on each exchanged skill copy.
    void showPaid(Granted paid, bool silent = false);
    /// Does nothing while tiles are still being placed.
    void Close();

    /// As the panel closes: each kind that it showed, with where its tile lay.
    Signal<RewardKind, Vec2> collected;

private:
    Routine showGrant(std::vector<Reward> rewards, int exchanged, bool silent);
    Routine placeTiles(std::vector<Reward> rewards);

    Context& context_;
    ScrollList* tiles_ = nullptr;
    Label* hint_ = nullptr;
    std::vector<std::pair<RewardKind, Node*>> placed_;
    bool canClose = true;
    RoutineId showing_;
    Routines routines_;
};

}  // namespace ew

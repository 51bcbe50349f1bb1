#pragma once

#include "app/kit/pop_up.h"
#include "record/catalogue.h"

namespace ew {

/// The sweep: turns dungeon tickets into their rewards without a fight, and tells the operators.
class DungeonGetAllReward : public PopUp {
public:
    explicit DungeonGetAllReward(SceneContext& context);

    void OpenDungeonGetAllRewardPopUp();
    void CloseDungeonGetAllRewardPopUp() { hide(); }

private:
    enum class Count { Min, Down, Up, Max };

    struct Choice {
        int selected = 0;
        Label* amountText = nullptr;
    };

    Make<Node> section(Dungeon dungeon);

    void Check();
    void TicketPlusMinus(Dungeon dungeon, Count count);
    void OnAllEarn(Dungeon dungeon);

    SceneContext& context_;
    EnumArray<Dungeon, Choice> choices_;
};

}  // namespace ew

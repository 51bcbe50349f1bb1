#pragma once

#include <array>

#include "app/kit/widgets.h"
#include "battle/battle.h"

namespace ew {

/// The battle's controls and displays over the field.
class BattleHud : public Node {
public:
    BattleHud(SceneContext& context, Battle& battle);

    /// The round plate was tapped. It cannot be during a boss event.
    Signal<> stageChangeBtn;

private:
    struct EarnLine {
        Reward gain;
        double since = -100;
    };

    Make<Node> roundControls();
    Make<Node> speedControls();
    Make<Node> skillSlot(std::size_t place);
    Make<Node> earnLog();

    SceneContext& context_;
    Battle& battle_;
    /// The latest gains, newest first.
    std::array<EarnLine, 4> chatlist;
};

}  // namespace ew

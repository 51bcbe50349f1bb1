#pragma once

#include <vector>

#include "app/context.h"
#include "gacha/result_grid.h"
#include "platform/engine/random.h"

namespace ew {

/// Flies what was drawn to the main-menu button under which it is used.
class GachaEarn {
public:
    explicit GachaEarn(SceneContext& context) : context_(context) {}

    // The buttons that weapons, skills and relics fly to.
    const Node* inventory = nullptr;
    const Node* skill = nullptr;
    const Node* upgrade = nullptr;

    /// Starts one icon for each count of each result.
    void DoStart(const std::vector<ResultGrid::Result>& results);

private:
    const Node* targetOf(RewardKind item) const;

    SceneContext& context_;
    Random scatter_{1};
};

}  // namespace ew

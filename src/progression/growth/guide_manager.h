#pragma once

#include "app/context.h"
#include "app/kit/widgets.h"
#include "platform/engine/routine.h"
#include "progression/growth/guide.h"

namespace ew {

/// The guide's card on the battle screen. A touch claims a mission that is met; after the last the card is gone.
class GuideManager : public Node {
public:
    explicit GuideManager(SceneContext& context);

    void start() { routines_.start(UIRoutin()); }
    void GetReward();

private:
    Routine UIRoutin();
    void SetUI();
    void UpdateGuide(const GuideMissionStep& mission);

    SceneContext& context_;
    RedDot* alarm = nullptr;
    Label* guideTitle = nullptr;
    Label* guideContent = nullptr;
    Routines routines_;
};

}  // namespace ew

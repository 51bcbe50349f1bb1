#pragma once

#include "app/kit/pop_up.h"

namespace ew {

/// The kills of every kind of monster, in the steps that raise the damage. It pays nothing itself.
class AchievementsPopUp : public PopUp {
public:
    explicit AchievementsPopUp(SceneContext& context);

    void OpenAchievementsPopUp() { show(); }
    void CloseAchievementsPopUp() { hide(); }
};

}  // namespace ew

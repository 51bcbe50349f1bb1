#pragma once

#include <functional>

#include "app/kit/pop_up.h"
#include "platform/engine/effects.h"
#include "progression/growth/upgrades.h"

namespace ew {

/// Gold upgrades, relic enhancement and the damage table, on three tabs.
class UpgradePopUp : public MenuPopUp {
public:
    /// `weaponFactor` is that of the battle's latest hit.
    UpgradePopUp(SceneContext& context, const double& weaponFactor);

    void OpenUpgradePopUp();
    void CloseUpgradePopUp() { closeMenu(); }

private:
    using Step = std::function<UpgradeOutcome()>;

    void OpenUpgrade1() { tabs_->select(0); }
    void OpenUpgrade2() { tabs_->select(1); }
    void OpenUpgrade3();

    Make<Node> basePowerRow();
    Make<Node> criticalRow(Critical critical);
    Make<Node> relicRow(RelicCode relic);

    /// A press takes a step at once, and another at every fixed step until it ends or a step is refused.
    Make<Button> holdButton(std::string_view name, Step step, std::function<bool()> affordable);
    Routine repeat(Step step, Particles& sparks);

    const double& weaponFactor_;
    TabBar* tabs_ = nullptr;
    Node* _upgrade1 = nullptr;
    Node* _upgrade2 = nullptr;
    Node* _upgrade3 = nullptr;
};

}  // namespace ew

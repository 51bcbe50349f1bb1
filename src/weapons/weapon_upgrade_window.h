#pragma once

#include "app/kit/pop_up.h"
#include "weapons/weapon_widgets.h"

namespace ew {

/// The window inside the inventory that raises one weapon's level. It upgrades the weapon that it shows, whatever the
/// inventory has selected since.
class WeaponUpgradeWindow : public PopUp {
public:
    explicit WeaponUpgradeWindow(Context& context);

    void open(WeaponCode weapon);
    void Upgrade();
    /// Gives the inventory back at once, and shrinks away.
    void closeUpgradePopUp();

    Signal<> upgraded;

private:
    /// The weapon at one level.
    struct Preview {
        WeaponTile* tile = nullptr;
        Label* effects = nullptr;

        void show(WeaponCode weapon, int level) const;
    };

    void UpgradeCheck();
    void setBackdrop(bool shown);
    void scaleTo(float target, Ease ease, Action onComplete = {});

    Context& context_;
    WeaponCode weapon_ = WeaponCode::normalCane;
    Preview now_;
    Preview after_;
    Button* upgradeButton_ = nullptr;
    Label* upgradeCostTxt = nullptr;
    RoutineId myTween;
};

}  // namespace ew

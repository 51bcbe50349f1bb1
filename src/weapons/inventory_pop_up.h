#pragma once

#include "app/kit/pop_up.h"
#include "weapons/weapon_upgrade_window.h"
#include "weapons/weapon_widgets.h"

namespace ew {

/// The 28 weapons in ladder order, under a panel that shows the selected one and equips, upgrades and composes it.
/// The grid is filled on opening and after each of its own operations, and the panel shows what the grid does.
class InventoryPopUp : public MenuPopUp {
public:
    explicit InventoryPopUp(SceneContext& context);

    void OpenInventoryPopUp();
    /// Takes the upgrade window with it. A composition of the whole ladder goes on to its end.
    void CloseInventoryPopUp();

    void BtnClick(WeaponCode weapon);
    void equipBtn();
    void OpenUpgradePopUp();
    void OncecompositeBtn();
    void AllcompositeBtn();
    void AllWeaphoncompositeBtn();
    /// For developers: no control is bound to it.
    void addWeaphons();

    /// Another weapon is equipped.
    Signal<> lookChanged;

private:
    Make<Node> selectionPanel();
    Make<Node> compositionButtons();

    void getEquipmentAll();
    void getnowEquiped();
    void showSelection();
    bool selectionLocked() const { return !slots_[selected_]->held().UNLOCKED; }
    /// What the selection composes into. Nothing when it is locked, or the last weapon, which the player is told.
    std::optional<WeaponCode> compositionTarget();
    void composeAll(WeaponCode weapon);
    Routine AllWeaphoncomposite();

    WeaponCode selected_ = WeaponCode::normalCane;
    EnumArray<WeaponCode, WeaponSlot*> slots_;
    ScrollList* grid_ = nullptr;
    WeaponTile* nowselectImg = nullptr;
    Label* nowselectTxt = nullptr;
    CopiesBar* nowselecthowmuchRtf = nullptr;
    Label* equipEffect = nullptr;
    Label* haveEffect = nullptr;
    Node* equipyesBtn = nullptr;
    Button* equipnotBtn = nullptr;
    Button* AllweaponcompositeBtn = nullptr;
    WeaponUpgradeWindow* upgradeWindow_ = nullptr;
    Routines composing_;  ///< Not ended by closing, unlike `routines_`.
};

}  // namespace ew

/*
 * Shows every weapon in a grid, with a panel for the selected one, and lets the player equip,
 * upgrade and combine them. The record is the source of truth, but the slots hold what the panel
 * reads, so each change to the record has to be followed by getEquipmentAll, which refreshes the
 * slots and then the panel. Selection is a single weapon in selected_, which the buttons act on,
 * apart from the one that combines everything. That one runs as a routine with a short pause
 * between weapons.
 */
#include "weapons/inventory_pop_up.h"

#include "app/alarm_manager.h"
#include "platform/engine/stage.h"
#include "weapons/weapon_rules.h"

namespace ew {

InventoryPopUp::InventoryPopUp(SceneContext& context)
    : MenuPopUp(context, "무기", "InventoryPopUp::CloseInventoryPopUp", [this] { CloseInventoryPopUp(); }),
      composing_(context.time) {
    // Builds one slot per weapon and stores its pointer in slots_ under that weapon. The click
    // handler copies the weapon, since the parameter is gone by the time of a click.
    const auto slot = [this](WeaponCode weapon) {
        return make<WeaponSlot>(context_.time, weapon, [this, weapon] { BtnClick(weapon); }).into(slots_[weapon]);
    };
    body().add(selectionPanel());
    body().add(scrollList(0).asGrid(countOf<WeaponKind>, 2).each(allOf<WeaponCode>, slot).into(grid_));
    body().add(compositionButtons());

    upgradeWindow_ = &emplace<WeaponUpgradeWindow>(context);
    // An upgrade changes the record from within the other window, so the slots and the panel must
    // be read again.
    upgradeWindow_->upgraded.connect([this] { getEquipmentAll(); });
}

Make<Node> InventoryPopUp::selectionPanel() {
    auto facts = column(4, label("", theme::heading.left()).oneLine().into(nowselectTxt),
                        label("", theme::note.left()).oneLine().height(26).into(equipEffect),
                        label("", theme::note.left()).oneLine().height(26).into(haveEffect),
                        make<CopiesBar>().width(kAuto).into(nowselecthowmuchRtf));
    // The button and the "equipped" sign share one place; showSelection shows one of them, or
    // neither for a locked weapon.
    auto equip =
        stack(button("InventoryPopUp::equipBtn", "장착", theme::confirm, [this] { equipBtn(); }).into(equipnotBtn),
              stack(label("장착중", theme::body.colored(theme::leaf))).background(theme::well).into(equipyesBtn));
    auto upgrade =
        button("InventoryPopUp::OpenUpgradePopUp", "업그레이드", theme::spend, [this] { OpenUpgradePopUp(); });
    return card(make<WeaponTile>(132).into(nowselectImg), facts.centred().grow(),
                column(6, equip.height(64), std::move(upgrade)).width(142));
}

Make<Node> InventoryPopUp::compositionButtons() {
    return grid(3, 10,
                button("InventoryPopUp::OncecompositeBtn", "합성", theme::neutral, [this] { OncecompositeBtn(); }),
                button("InventoryPopUp::AllcompositeBtn", "모두 합성", theme::neutral, [this] { AllcompositeBtn(); }),
                button("InventoryPopUp::AllWeaphoncompositeBtn", "전체 합성", theme::spend, [this] {
                    AllWeaphoncompositeBtn();
                }).into(AllweaponcompositeBtn));
}

void InventoryPopUp::OpenInventoryPopUp() {
    if (!toggleOpen()) return;
    // Comes before getnowEquiped, which selects the equipped weapon and thereby shows what its
    // slot holds. The scroll comes last, once the selection is settled.
    getEquipmentAll();
    getnowEquiped();
    context_.stage.present();
    grid_->reveal(*slots_[selected_]);
}

void InventoryPopUp::CloseInventoryPopUp() {
    // Hidden along with the inventory, so that it is not left open without it.
    upgradeWindow_->hide();
    closeMenu();
}

void InventoryPopUp::getEquipmentAll() {
    for (const WeaponCode weapon : allOf<WeaponCode>) slots_[weapon]->setSizeandData(context_.record.weapons[weapon]);
    showSelection();
}

void InventoryPopUp::getnowEquiped() {
    const std::optional<WeaponCode> equipped = named<WeaponCode>(context_.record.nowequip);
    // When the record names no known weapon, the optional is empty and equals no weapon: every
    // slot loses its mark, and the selection stays where it was.
    for (const WeaponCode weapon : allOf<WeaponCode>) slots_[weapon]->setEquipped(weapon == equipped);
    if (equipped) BtnClick(*equipped);
}

void InventoryPopUp::BtnClick(WeaponCode weapon) {
    // Must run before selected_ changes, or the old slot would keep its highlight. A click on the
    // selected weapon turns it off and on again.
    slots_[selected_]->setSelected(false);
    selected_ = weapon;
    showSelection();
}

void InventoryPopUp::showSelection() {
    // Level, lock and count come from the slot, whereas the equipped state comes straight from the
    // record. After a change to the record, this alone would show old numbers.
    const WeaponRecord& held = slots_[selected_]->held();
    const bool equipped = context_.record.nowequip == nameOf(selected_);
    slots_[selected_]->setSelected(true);
    nowselectImg->show(selected_, held.level(), held.UNLOCKED);
    nowselecthowmuchRtf->show(held.VALUE);
    nowselectTxt->setText(held.UNLOCKED ? displayName(selected_) : "잠긴 무기");
    equipEffect->setText(held.UNLOCKED ? equipEffectLine(selected_, held.level()) : "");
    haveEffect->setText(held.UNLOCKED ? haveEffectLine(selected_, held.level()) : "");
    equipyesBtn->setVisible(held.UNLOCKED && equipped);
    equipnotBtn->setVisible(held.UNLOCKED && !equipped);
}

void InventoryPopUp::equipBtn() {
    // A refusal ends here without an alert; what follows relies on the record having changed.
    if (!equipWeapon(context_.record, selected_)) return;
    lookChanged();
    getnowEquiped();
    context_.alarm.Alarm("완료!", "해당 무기가 장착되었습니다!");
}

void InventoryPopUp::OpenUpgradePopUp() {
    if (selectionLocked()) return context_.alarm.Alarm("잠긴무기!", "잠긴무기는 업그레이드가 불가합니다!");
    upgradeWindow_->open(selected_);
}

// Returns the weapon that the selected one combines into. Empty for a locked weapon, without an
// alert, and for the last weapon, with one.
std::optional<WeaponCode> InventoryPopUp::compositionTarget() {
    if (selectionLocked()) return std::nullopt;
    const std::optional<WeaponCode> produced = nextWeapon(selected_);
    if (!produced) context_.alarm.Alarm("알림!", "최종무기는 합성이 불가합니다.");
    return produced;
}

void InventoryPopUp::OncecompositeBtn() {
    const std::optional<WeaponCode> produced = compositionTarget();
    // The 1 asks for a single combination. A result of 0 with a valid target means too few copies,
    // which the second branch reports; without a target, neither branch runs.
    if (produced && compose(context_.record, selected_, 1) > 0) {
        slots_[selected_]->playDown();
        slots_[*produced]->playUp();
        slots_[*produced]->playParticle();
        context_.alarm.Alarm("알림!", "합성에 성공하였습니다!");
    } else if (produced) {
        context_.alarm.Alarm("경고!", "무기가 부족하여 합성이 불가합니다.");
    }
    getEquipmentAll();
}

void InventoryPopUp::AllcompositeBtn() {
    if (compositionTarget()) composeAll(selected_);
    getEquipmentAll();
}

void InventoryPopUp::composeAll(WeaponCode weapon) {
    // Dereferences the next weapon unchecked, so callers must have made sure that there is one;
    // both do.
    if (compose(context_.record, weapon) > 0) slots_[*nextWeapon(weapon)]->playParticle();
}

void InventoryPopUp::AllWeaphoncompositeBtn() {
    composing_.start(AllWeaphoncomposite());
}

Routine InventoryPopUp::AllWeaphoncomposite() {
    // Both buttons stay disabled until the last line, so the run cannot be started twice from its
    // button, nor the window closed with the close button halfway.
    closeButton_->enabled = AllweaponcompositeBtn->enabled = false;
    context_.alarm.Alarm("알림!", "전체 무기 합성중입니다...");
    for (const WeaponCode weapon : allOf<WeaponCode>) {
        // Where a weapon precedes the one it makes, the new copies are combined in turn later in
        // the same pass. The walk ends at the first weapon that makes nothing further.
        if (!nextWeapon(weapon)) break;
        composeAll(weapon);
        getEquipmentAll();
        // Gives the screen time to show each step: ten weapons take at least 0.2 seconds.
        co_await seconds(0.02f);
    }
    context_.alarm.Alarm("알림!", "전체 무기 합성이 완료되었습니다.");
    closeButton_->enabled = AllweaponcompositeBtn->enabled = true;
}

// Adds 100 copies of the first cane and refreshes the view. The refresh also moves the selection
// to the equipped weapon, if the record names a known one.
void InventoryPopUp::addWeaphons() {
    addWeapons(context_.record, WeaponCode::normalCane, 100);
    getEquipmentAll();
    getnowEquiped();
}

}  // namespace ew

/*
 * Builds the weapon's picture, its bar of copies and the grid slot that joins the two. The
 * constructors create the child nodes once and keep pointers to them, and the `show` methods only
 * change those nodes, so they can be called again for another weapon or count. A slot displays its
 * copy of a weapon's record and does not follow the record by itself.
 */
#include "weapons/weapon_widgets.h"

#include <fmt/core.h>

#include "app/game_object_manager.h"
#include "weapons/weapon_rules.h"

namespace ew {
namespace {

constexpr float kSlotSide = 124;
constexpr Vec2 kBarSize{132, 24};

}  // namespace

// Parts are sized as shares of the side, so that the same tile serves the grid and the upgrade
// window: at 124 the picture is 99.2 wide.
WeaponTile::WeaponTile(float side) {
    editLayout().size = {side, side};
    add(image().into(frame_));
    add(image().size(side * 0.8f).into(picture_));
    add(image("icons/lock").size(side * 0.3f).at(anchor::bottomRight, {-8, -8}).into(lockImage_));
    add(label("", theme::onField.sized(side * 0.19f).colored(theme::gold))
            .oneLine()
            .at(anchor::bottomRight, {-10, -8})
            .into(upgradeTxt_));
}

void WeaponTile::show(WeaponCode weapon, int level, bool unlocked) {
    frame_->setPicture(GameObjectManager::frameOf(gradeOf(weapon)));
    frame_->opacity = unlocked ? 1 : 0.5f;
    picture_->setPicture(GameObjectManager::pictureOf(weapon));
    picture_->tint = unlocked ? kWhite : kBlack;
    lockImage_->setVisible(!unlocked);
    upgradeTxt_->setText(level == 0 ? "" : fmt::format("+{}", level));
}

CopiesBar::CopiesBar() : ProgressBar(theme::green, kBarSize.y) {
    editLayout().size = kBarSize;
}

void CopiesBar::show(int copies) {
    // The cast keeps the fraction, since whole division would turn 3 of 5 into 0 and not 0.6. The
    // text is not capped: 12 copies read "12/5".
    setValue(static_cast<double>(copies) / kCopiesPerComposition);
    setText(fmt::format("{}/{}", copies, kCopiesPerComposition));
}

WeaponSlot::WeaponSlot(Scheduler& time, WeaponCode weapon, Action select)
    : Button(call("InventoryPopUp::BtnClick", nameOf(weapon)), std::move(select)), weapon_(weapon), tweens_(time) {
    editLayout() = {.flow = Flow::Column, .padding = {0, 7, 0, 9}, .gap = 2};
    add(make().background(theme::selection).overlay().hidden().into(selection_));
    add(make<WeaponTile>(kSlotSide).into(tile_));
    add(make<CopiesBar>().into(copies_));
    // Hung on the tile and not on the slot, so the badge swells and shrinks with it.
    tile_->add(stack(caption("장착중", kSmallestText))
                   .background(BoxStyle{theme::confirm.top, theme::confirm.bottom, 12, theme::ink, 3})
                   .padding(8, 3)
                   .at(anchor::topLeft, {-2, -1})
                   .hidden()
                   .into(equiped_));
    add(make<Particles>(ParticleStyle{.picture = "effects/sparkle", .tint = theme::gold, .size = 34, .speed = 170})
            .at(anchor::centre, {0, -12})
            .into(particle_));
    // The ids must match those that `playDown` and `playUp` restart.
    addPulse("Down", -0.2f);
    addPulse("Up", 0.18f);
}

void WeaponSlot::addPulse(std::string id, float swell) {
    tweens_.add(std::move(id), {.apply = [this, swell](float t) {
                    // The curve is 0 at both ends and 1 at t = 0.5, so the tile returns to its own
                    // size. The peak is 1 + swell: 0.8 for "Down" and 1.18 for "Up".
                    tile_->scale = Vec2{1, 1} * (1 + swell * 4 * t * (1 - t));
                }});
}

void WeaponSlot::setSizeandData(const WeaponRecord& held) {
    // Later changes to the record show only after another call, and `held()` likewise answers with
    // this copy.
    held_ = held;
    tile_->show(weapon_, held.level(), held.UNLOCKED);
    copies_->show(held.VALUE);
}

}  // namespace ew

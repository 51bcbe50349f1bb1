/*
 * Shows a weapon at its present level beside the next one, and pays for the step between them.
 * `open` fixes the weapon, and `UpgradeCheck` fills the window from the record, on opening and
 * again after each success. `Upgrade` leaves the decision to `upgradeWeapon` and reports the
 * outcome. Opening and closing share one scale tween on the panel.
 */
#include "weapons/weapon_upgrade_window.h"

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "weapons/weapon_rules.h"

namespace ew {
namespace {

constexpr float kTileSide = 116;
constexpr float kScaleSeconds = 0.15f;

}  // namespace

WeaponUpgradeWindow::WeaponUpgradeWindow(Context& context)
    : PopUp(context.time, {"", "InventoryPopUp::closeUpgradePopUp", [this] { closeUpgradePopUp(); }, {620, kAuto}}),
      context_(context) {
    const auto preview = [](Preview& parts, Color color) {
        return card(make<WeaponTile>(kTileSide).into(parts.tile),
                    label("", theme::body.colored(color).left()).grow().into(parts.effects));
    };
    body().add(preview(now_, theme::brown));
    body().add(label("▼", theme::heading.colored(theme::leaf)));
    body().add(preview(after_, theme::leaf).background(theme::goldCard));
    body().add(buttonBox("InventoryPopUp::Upgrade", theme::spend, [this] { Upgrade(); })
                   .size(340, 76)
                   .add(caption("업그레이드", 26), image(GameObjectManager::stoneImg).size(40),
                        caption("", 26).into(upgradeCostTxt))
                   .into(upgradeButton_));
}

void WeaponUpgradeWindow::Preview::show(WeaponCode weapon, int level) const {
    tile->show(weapon, level);
    effects->setText(equipEffectLine(weapon, level) + "\r\n" + haveEffectLine(weapon, level));
}

void WeaponUpgradeWindow::open(WeaponCode weapon) {
    weapon_ = weapon;
    title().setText(displayName(weapon) + " 업그레이드");
    UpgradeCheck();
    show(false);
    setBackdrop(true);
    // `scaleTo` starts from the panel's present scale, so it has to be set to zero first for the
    // window to grow from nothing.
    panel_->scale = {0, 0};
    scaleTo(1, Ease::OutBack);
}

void WeaponUpgradeWindow::UpgradeCheck() {
    const int level = context_.record.weapons[weapon_].level();
    const std::optional<int> cost = upgradeCost(level);
    now_.show(weapon_, level);
    after_.show(weapon_, level + 1);
    // Disabled only at the top level. With too few stones the button still works, and the press
    // brings the alarm in `Upgrade`.
    upgradeButton_->enabled = cost.has_value();
    upgradeCostTxt->setText(cost ? std::to_string(*cost) : "최고레벨");
}

void WeaponUpgradeWindow::Upgrade() {
    const WeaponUpgradeOutcome outcome = upgradeWeapon(context_.balances, weapon_);
    if (outcome == WeaponUpgradeOutcome::TooFewStones) {
        context_.alarm.Alarm("강화석부족!", "강화석이 부족하여 업그레이드에 실패했습니다!");
    }
    if (outcome != WeaponUpgradeOutcome::Upgraded) return;
    // The record already holds the new level here, so a listener can refill its own view from it.
    upgraded();
    UpgradeCheck();
}

void WeaponUpgradeWindow::closeUpgradePopUp() {
    setBackdrop(false);
    // Hiding waits for the end of the tween, as otherwise the shrinking would not be seen.
    scaleTo(0, Ease::InBack, [this] { hide(); });
}

void WeaponUpgradeWindow::setBackdrop(bool shown) {
    solid = shown;
    background = shown ? std::optional(theme::backdrop) : std::nullopt;
}

void WeaponUpgradeWindow::scaleTo(float target, Ease ease, Action onComplete) {
    // `from` is taken when the tween starts, so a window closed while still growing shrinks from
    // where it is: from 0.4 to 0, halfway gives 0.2.
    const auto apply = [this, from = panel_->scale.x, target](float t) {
        panel_->scale = Vec2{1, 1} * mix(from, target, t);
    };
    // Both directions use the one id, so a new tween replaces the running one. Reopening during
    // the shrinking thus also drops the `hide` that was waiting at its end.
    routines_.restart(
        myTween,
        animate(context_.time,
                {.seconds = kScaleSeconds, .ease = ease, .apply = apply, .onComplete = std::move(onComplete)}));
}

}  // namespace ew

/*
 * Turns the handle's offset from the centre into the magician's stick input, so a press already
 * steers through the drag code and a release zeroes both.
 */
#include "battle/view/joystick.h"

#include "platform/engine/make.h"

namespace ew {
namespace {

constexpr float kHandleRange = 48;
constexpr float kDeadZone = 0.15f;

}  // namespace

Joystick::Joystick(Battle& battle) : Control("Joystick::OnPointerDown"), battle_(battle) {
    editLayout().size = {160, 160};
    add(image("ui/joystickBase"));
    add(image("ui/joystickHandle").size(72).into(handle_));
}

void Joystick::press(Vec2 point) {
    if (battle_.autoAttack()) battle_.AutoAttackonoff();
    battle_.magician.isMoving = true;
    drag(point);
}

void Joystick::drag(Vec2 point) {
    handle_->position = moveTowards({}, point - box().centre(), kHandleRange);
    const Vec2 input = handle_->position * Vec2{1, -1} / kHandleRange;
    // A handle 24 units to the right gives 0.5; one 6 units out gives 0.125, inside the dead zone,
    // so the stick stays zero.
    battle_.magician.stick = input.length() > kDeadZone ? input : Vec2{};
    battle_.magician.face(battle_.magician.stick.x);
}

void Joystick::release(bool) {
    handle_->position = battle_.magician.stick = {};
    battle_.magician.isMoving = false;
}

}  // namespace ew

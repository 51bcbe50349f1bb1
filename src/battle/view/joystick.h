#pragma once

#include "battle/battle.h"
#include "platform/engine/controls.h"

namespace ew {

/// Steers the magician. Touching it turns the automatic attack off.
class Joystick : public Control {
public:
    explicit Joystick(Battle& battle);

protected:
    void press(Vec2 point) override;
    void drag(Vec2 point) override;
    void release(bool tapped) override;

private:
    Battle& battle_;
    Node* handle_ = nullptr;
};

}  // namespace ew

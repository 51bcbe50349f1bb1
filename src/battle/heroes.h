#pragma once

#include "battle/enemy.h"

namespace ew {

/// The dragon: follows the magician, lists the monsters in the box before it, and hits the first of them.
class DragonController {
public:
    explicit DragonController(Arena& arena);

    bool isAttack = false;

    Vec2 position() const { return position_; }
    Rect range() const;

    void follow(Vec2 magician, bool goingLeft);
    /// One attack: up to `maxAttackCount` monsters, each with its own roll.
    void ShowAttackEffect(int maxAttackCount);

private:
    Arena& arena_;
    Vec2 position_;
    Body range_;
};

/// The magician: walks to the nearest monster, and stands while the dragon has anything in range.
class CharacterManager {
public:
    CharacterManager(Arena& arena, DragonController& dragon);

    DragonPace pace;
    bool CharacterGoingLeft = false;
    bool isMoving = false;
    /// The joystick's direction. It pushes whatever the chase does.
    Vec2 stick;

    Vec2 position() const { return body_.position(); }
    void moveTo(Vec2 position);
    /// Turns towards that horizontal offset; at 0 the facing stays.
    void face(float towards);
    void step();

private:
    Handle<Enemy> FindClosestEnemy() const;
    void chase();

    Arena& arena_;
    DragonController& dragon_;
    Body body_;
    float timer = 0;
};

}  // namespace ew

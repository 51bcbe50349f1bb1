#pragma once

#include <optional>
#include <string>

#include "battle/arena.h"
#include "battle/rounds.h"
#include "platform/engine/routine.h"

namespace ew {

class Node;

struct EnemyPlan {
    enum class Stature { Small, Large, RoundBoss, TierBoss };

    MonsterLook look;
    BigInt hp;
    Vec2 position;
    Stature stature = Stature::Small;
    std::optional<MonsterKind> kind;  ///< Whose kill counter it raises.
    std::string name;                 ///< Empty for its skin's own.
    bool immortal = false;

    bool isBoss() const { return stature >= Stature::RoundBoss; }
};

/// A monster: it wanders, is stunned by every hit, and dies once. Its handles empty the moment it dies or is removed.
class Enemy : public Tracked {
public:
    Enemy(Arena& arena, EnemyPlan enemyPlan);

    const EnemyPlan plan;
    BigInt hp;
    /// Stunned: it neither moves nor bounces off walls.
    bool dontmove = false;
    /// Its figure, made only when the field is drawn.
    Handle<Node> view;

    bool alive() const { return body_.has_value(); }
    Vec2 position() const { return alive() ? body_->position() : lastPosition_; }
    Vec2 velocity() const { return alive() ? body_->velocity() : Vec2{}; }
    bool facesLeft() const { return facesLeft_; }
    /// The game time of the latest hit, if there was one.
    std::optional<double> lastHit() const { return lastHit_; }

    void step();
    void moveTo(Vec2 position);
    void attacked(const Hit& hit);
    /// Whether a fire wall may hurt it now; if so, the next half second is spent.
    bool takeFireWallTurn();
    /// Takes it off the field without a death.
    void remove();

private:
    Routine Think();
    Routine WaitForIt();

    Arena& arena_;
    std::optional<Body> body_;
    Vec2 lastPosition_;
    Vec2 heading_{1, 1};
    bool facesLeft_ = false;
    std::optional<double> lastHit_;
    std::optional<double> lastFireWallHit_;
    RoutineId stun_;
    Routines routines_;
};

}  // namespace ew

/*
 * Moves the magician towards a monster and lets the dragon strike what its box touches. The
 * trigger body adds and removes monsters in arena_.attacknowlist as they enter and leave, and
 * CharacterManager::step reads that list to choose between attacking and chasing. It then passes
 * position and facing to the dragon, whose box moves along. The manager holds only a reference to
 * the dragon, which must outlive it.
 */
#include "battle/heroes.h"

namespace ew {
namespace {

// The range box is given in the dragon's own units, a quarter of the world's, for a dragon that faces right.
constexpr float kDragonScale = 0.25f;
constexpr Vec2 kRangeOffset = Vec2{4.5f, -4.9f} * kDragonScale;
constexpr Vec2 kRangeSize = Vec2{9.9f, 9.2f} * kDragonScale;
constexpr Vec2 kFollowOffset{-0.05f, 1.5f};
constexpr float followspeed = 10;

// Distance per fixed step, unlike playerSpeed, which is multiplied by the step's length.
constexpr float characterSpeed = 0.08f;
constexpr float playerSpeed = 60;
constexpr float kMagicianRadius = 0.25f;
/// With the joystick's push this settles at about twice the speed of the chase, so the player wins a tug of war.
constexpr float kMagicianDamping = 8;

Vec2 facing(Vec2 offset, bool left) {
    return {left ? -offset.x : offset.x, offset.y};
}

}  // namespace

DragonController::DragonController(Arena& arena)
    : arena_(arena),
      position_(kFollowOffset),
      range_(arena.physics, {.kind = BodyPlan::Kind::Trigger,
                             .position = position_ + kRangeOffset,
                             .size = kRangeSize,
                             .layer = body_layer::trigger,
                             .meets = layers({body_layer::monster})}) {
    // New arrivals go to the end, so an attack with too few hits reaches those that came in first.
    range_.onEnter = [this](const Body& other) { arena_.attacknowlist.emplace_back(*other.owner<Enemy>()); };
    range_.onExit = [this](const Body& other) { std::erase(arena_.attacknowlist, Handle(*other.owner<Enemy>())); };
}

Rect DragonController::range() const {
    return Rect::around(range_.position(), kRangeSize);
}

void DragonController::follow(Vec2 magician, bool goingLeft) {
    position_ = mix(position_, magician + facing(kFollowOffset, goingLeft), followspeed * Scheduler::kFixedStep);
    range_.setPosition(position_ + facing(kRangeOffset, goingLeft));
}

void DragonController::ShowAttackEffect(int maxAttackCount) {
    // A copy, because a hit can kill, and a death can change the shared list during the loop.
    std::vector<Handle<Enemy>> targets = arena_.attacknowlist;
    targets.resize(std::min<std::size_t>(targets.size(), maxAttackCount));
    for (const Handle<Enemy>& target : targets) {
        if (target) target->attacked(arena_.damage.DoAttack(false));
    }
}

CharacterManager::CharacterManager(Arena& arena, DragonController& dragon)
    : arena_(arena),
      dragon_(dragon),
      body_(arena.physics, {.radius = kMagicianRadius,
                            .layer = body_layer::magician,
                            .meets = layers({body_layer::wall}),
                            .damping = kMagicianDamping}) {}

void CharacterManager::moveTo(Vec2 position) {
    body_.setPosition(kField.grown(-kMagicianRadius).clamp(position));
}

void CharacterManager::face(float towards) {
    if (towards != 0) CharacterGoingLeft = towards < 0;
}

void CharacterManager::step() {
    timer += Scheduler::kFixedStep;
    // A target is kept until its handle empties, even when another monster comes closer.
    if (!arena_.nearbyGameObject) arena_.nearbyGameObject = FindClosestEnemy();
    // Emptied handles must go before the check below, or the magician would stand still for dead
    // monsters.
    std::erase_if(arena_.attacknowlist, [](const Handle<Enemy>& enemy) { return !enemy; });

    dragon_.isAttack = !arena_.attacknowlist.empty();
    if (dragon_.isAttack) {
        // The timer also runs during the chase, so after a walk longer than the cooldown the first
        // strike comes at once.
        if (timer >= pace.damageCoolDown) {
            dragon_.ShowAttackEffect(pace.maxAttackCount);
            timer = 0;
        }
        isMoving = false;
    } else {
        chase();
    }
    // Dividing by the length gives every tilt the same push; the threshold keeps the divisor away
    // from zero.
    if (const float tilt = stick.length(); tilt > 0.00001f) {
        body_.applyImpulse(stick / tilt * (Scheduler::kFixedStep * playerSpeed));
    }
    dragon_.follow(position(), CharacterGoingLeft);
}

void CharacterManager::chase() {
    if (!arena_.nearbyGameObject) return;
    const Vec2 target = arena_.nearbyGameObject->position();
    face(target.x - position().x);
    moveTo(moveTowards(position(), target, characterSpeed));
    isMoving = true;
}

Handle<Enemy> CharacterManager::FindClosestEnemy() const {
    Enemy* closest = nullptr;
    float least = 0;
    for (const auto& enemy : arena_.enemies) {
        if (!enemy->alive()) continue;
        const float distance = (enemy->position() - position()).squaredLength();
        // Squared distances sort like the distances themselves; at a tie the earlier enemy stays.
        if (closest && distance >= least) continue;
        closest = enemy.get();
        least = distance;
    }
    return closest ? Handle(*closest) : Handle<Enemy>();
}

}  // namespace ew

/*
 * Runs one monster from its placing to its death. Think changes the heading at random intervals,
 * step turns heading and stun into velocity, and attacked takes damage, restarts the stun and ends
 * the monster at zero hit points. The optional body_ doubles as the life flag, so step and moveTo
 * may be called only while alive() holds.
 */
#include "battle/enemy.h"

namespace ew {
namespace {

constexpr float kSpeed = 30;
constexpr float kStunSeconds = 5;
constexpr double kFireWallInterval = 0.5;

float radiusOf(const EnemyPlan& plan) {
    return plan.isBoss() ? 0.8f : 0.3f;
}

}  // namespace

Enemy::Enemy(Arena& arena, EnemyPlan enemyPlan)
    : plan(std::move(enemyPlan)), hp(plan.hp), arena_(arena), routines_(arena.time) {
    body_.emplace(arena.physics, BodyPlan{.position = plan.position,
                                          .radius = radiusOf(plan),
                                          .layer = body_layer::monster,
                                          .meets = layers({body_layer::wall, body_layer::trigger})});
    body_->setOwner(this);
    body_->onEnter = [this](const Body& other) {
        if (other.layer() == body_layer::wall && !dontmove) heading_ = -heading_;
    };
    facesLeft_ = plan.isBoss() || arena.random.range(1, 3) == 2;
    routines_.start(Think());
}

Routine Enemy::Think() {
    Random& random = arena_.random;
    while (true) {
        heading_ = {random.range(1, 3) == 1 ? 1.f : -1.f, random.range(1, 3) == 1 ? 1.f : -1.f};
        co_await seconds(static_cast<float>(random.range(1, 6)));
    }
}

Routine Enemy::WaitForIt() {
    co_await seconds(kStunSeconds);
    dontmove = false;
}

void Enemy::step() {
    // Sideways it walks at the square of its speed up and down.
    constexpr float kStride = kSpeed * Scheduler::kFixedStep;
    body_->setVelocity(dontmove ? Vec2{} : heading_ * Vec2{kStride * kStride, kStride});
    if (!dontmove) facesLeft_ = heading_.x < 0;
}

void Enemy::moveTo(Vec2 position) {
    body_->setPosition(kField.grown(-radiusOf(plan)).clamp(position));
}

void Enemy::attacked(const Hit& hit) {
    if (!alive()) return;
    dontmove = true;
    lastHit_ = arena_.time.gameTime();
    // Runs before hp falls, so whoever is told still sees the old value.
    arena_.hit(*this, hit);
    if (!plan.immortal) hp -= hit.damage;
    // A new hit restarts the full five seconds; otherwise the earlier stun would end this one too
    // soon.
    if (hp > 0) return routines_.restart(stun_, WaitForIt());
    remove();
    arena_.died(*this);
}

bool Enemy::takeFireWallTurn() {
    const double now = arena_.time.gameTime();
    // The small tolerance accepts a turn when summed time steps land just short of 0.5. After a
    // hit at 10.0, 10.3 is refused and 10.5 accepted.
    if (lastFireWallHit_ && now - *lastFireWallHit_ < kFireWallInterval - 1e-6) return false;
    lastFireWallHit_ = now;
    return true;
}

void Enemy::remove() {
    // Must come before the reset, because position() answers from this copy once the body is gone.
    lastPosition_ = position();
    body_.reset();
    routines_.stopAll();
    expire();
}

}  // namespace ew

/*
 * Turns a cast skill into hits on enemies. ExecuteSkill signals the cast, then either acts at once
 * or starts a coroutine in routines_; single meteors, slashes, fireballs and walls run there as
 * routines of their own. Targets are held as handles and tested again after a wait, because an
 * enemy may vanish while a routine is suspended. Damage comes from roll, and what is to be drawn
 * goes out through signals. Clearing the arena stops the routines midway.
 */
#include "battle/skill_manager.h"

namespace ew {
namespace {

constexpr float kArrived = 0.1f;
constexpr float kMeteorHeight = 10;
constexpr float kMeteorSpeed = 10;
constexpr float kFireballSpeed = 5;
constexpr float kFireWallSpread = 5;
constexpr Vec2 kFireWallSize{2.6f, 1.3f};
constexpr std::string_view kExplosion = "skill_FireBall_Effect_Explosion_Tiny";

}  // namespace

// Draws without replacement from its own copy of the pool, so the caller's list stays whole. The
// index must stay below the upper bound: with 3 entries left it has to be 0 to 2. Asking for 5 out
// of 3 returns 3; zero or less returns none.
std::vector<Handle<Enemy>> PickRandomObjects(std::vector<Handle<Enemy>> pool, int amountToPick, Random& random) {
    std::vector<Handle<Enemy>> picks;
    while (std::ssize(picks) < amountToPick && !pool.empty()) {
        const auto pick = pool.begin() + random.range(0, static_cast<int>(pool.size()));
        picks.push_back(std::move(*pick));
        pool.erase(pick);
    }
    return picks;
}

SkillManager::SkillManager(Arena& arena, const PlayerRecord& record, CharacterManager& magician,
                           DragonController& dragon)
    : arena_(arena), record_(record), magician_(magician), dragon_(dragon), routines_(arena.time) {
    arena.cleared.connect([this] { routines_.stopAll(); });
}

// Reads the level and makes a new attack roll at the moment of the call, so the place of the call
// decides who shares a result: a slash or fireball cast rolls once, a meteor on landing, a fire
// wall for each burn.
Hit SkillManager::roll(SkillCode skill) {
    return {skillDamage(skill, levelOf(skill), arena_.damage.DoAttack(true).damage)};
}

void SkillManager::ExecuteSkill(SkillCode skill) {
    cast();
    switch (skill) {
        case SkillCode::skillTeleport: Skill_Teleport(); break;
        case SkillCode::skillRounded: routines_.start(Skill_Rounded()); break;
        case SkillCode::skillSlash: Skill_Slash(); break;
        case SkillCode::skillFireball: routines_.start(Skill_FireBall()); break;
        case SkillCode::skillFirewall: Skill_FireWall(); break;
    }
}

void SkillManager::Skill_Teleport() {
    const int level = levelOf(SkillCode::skillTeleport);
    const Hit hit = roll(SkillCode::skillTeleport);
    const Rect range = dragon_.range();
    std::vector<Handle<Enemy>> targets = arena_.living();
    // Can only shrink the list, and keeps at least one target if there is one: level 0 takes one,
    // level 3 with five living takes the first three.
    targets.resize(std::min<std::size_t>(targets.size(), std::max(level, 1)));
    for (const Handle<Enemy>& target : targets) {
        if (!target) continue;
        flash("skill_Teleport_Effect", target->position());
        target->moveTo({arena_.random.range(range.x, range.right()), arena_.random.range(range.y, range.bottom())});
        target->dontmove = true;
        // Below this level the skill only relocates its targets and sets dontmove.
        if (level >= kTeleportHurtsFrom) target->attacked(hit);
    }
}

Routine SkillManager::Skill_Rounded() {
    const int count = std::min(levelOf(SkillCode::skillRounded), kMostMeteors);
    const std::vector<Handle<Enemy>> targets = PickRandomObjects(arena_.living(), count, arena_.random);
    for (const Handle<Enemy>& target : targets) {
        if (!target) break;
        routines_.start(meteor(target));
        co_await physicsStep();
    }
}

Routine SkillManager::meteor(Handle<Enemy> target) {
    // The aim is fixed here, so the rock falls to where the target stood, and the hit still
    // reaches a target that has walked on. Falling 10 units at 10 a second takes about one second.
    // The handle is read untested, so it must be valid at the start.
    const Vec2 aim = target->position();
    SkillEffect rock("skill_Rounded_Effect", aim + Vec2{0, kMeteorHeight});
    effectBegan(rock);
    while ((aim - rock.position).length() > kArrived) {
        co_await physicsStep();
        rock.position = moveTowards(rock.position, aim, kMeteorSpeed * Scheduler::kFixedStep);
    }
    // Signalled even if the target is gone by now; the explosion and the damage need a living
    // target.
    meteorLanded();
    const Hit hit = roll(SkillCode::skillRounded);
    if (!target) co_return;
    flash(kExplosion, aim);
    target->attacked(hit);
}

void SkillManager::Skill_Slash() {
    const SkillBand& band = bandOf(levelOf(SkillCode::skillSlash));
    const std::vector<Handle<Enemy>> targets = PickRandomObjects(arena_.living(), band.slashTargets, arena_.random);
    const Hit hit = roll(SkillCode::skillSlash);
    for (const Handle<Enemy>& target : targets) routines_.start(slash(target, band.slashHits, hit));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first wait. Three slashes fall at 0,
// 0.3 and 0.6 seconds, unless the target goes first.
Routine SkillManager::slash(Handle<Enemy> target, int SlashNum, Hit SlashDamage) {
    for (int i = 0; i < SlashNum && target; ++i) {
        flash("skill_Slash_Effect", target->position());
        target->attacked(SlashDamage);
        co_await seconds(0.3f);
    }
}

Routine SkillManager::Skill_FireBall() {
    const Hit hit = roll(SkillCode::skillFireball);
    for (int left = bandOf(levelOf(SkillCode::skillFireball)).fireballs; left > 0; --left) {
        // The target is looked up anew for each ball, so one volley can change targets. Without a
        // target the shot is lost, but still counts.
        if (arena_.nearbyGameObject) routines_.start(fireball(arena_.nearbyGameObject, hit));
        co_await seconds(0.2f);
    }
}

Routine SkillManager::fireball(Handle<Enemy> target, Hit FireBallDamage) {
    SkillEffect ball("skill_FireBall_Effect_Tiny", magician_.position());
    effectBegan(ball);
    // Homes in on the target's present position. If the target vanishes in flight, the ball ends
    // without an explosion.
    while (target && (target->position() - ball.position).length() > kArrived) {
        ball.heading = target->position() - ball.position;
        ball.position = moveTowards(ball.position, target->position(), kFireballSpeed * Scheduler::kFixedStep);
        co_await physicsStep();
    }
    if (!target) co_return;
    flash(kExplosion, ball.position);
    target->attacked(FireBallDamage);
}

void SkillManager::Skill_FireWall() {
    const SkillBand& band = bandOf(levelOf(SkillCode::skillFirewall));
    for (int i = 0; i < band.walls; ++i) {
        // The walls land at random within 5 units of the field's origin, wherever the magician
        // stands.
        routines_.start(fireWall(arena_.random.insideUnitCircle() * kFireWallSpread, band.wallSeconds));
    }
}

Routine SkillManager::fireWall(Vec2 position, int lifetime) {
    SkillEffect flames("skill_FireWall_effect", position);
    flames.onGround = true;
    effectBegan(flames);
    const Body WallEffect(arena_.physics, {.kind = BodyPlan::Kind::Trigger,
                                           .position = position,
                                           .size = kFireWallSize,
                                           .layer = body_layer::trigger,
                                           .meets = layers({body_layer::monster})});
    // The small margin keeps rounding in the summed game time from granting one more step at the
    // end.
    const double end = arena_.time.gameTime() + lifetime - 1e-6;
    while (arena_.time.gameTime() < end) {
        for (const Handle<Body>& body : WallEffect.touching()) {
            Enemy* enemy = body ? body->owner<Enemy>() : nullptr;
            // The turn is asked of the enemy, not of the wall, so overlapping walls draw on the
            // same turns. Damage is rolled only once a turn is granted.
            if (enemy && enemy->takeFireWallTurn()) enemy->attacked(roll(SkillCode::skillFirewall));
        }
        co_await physicsStep();
    }
}

}  // namespace ew

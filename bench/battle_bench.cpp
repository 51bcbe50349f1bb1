/*
 * Measures the processor time of a battle, once per step against plain Box2D and once per drawn
 * frame. BattleStep alternates turns of the real game with turns of BareWorld on the same step
 * count, so its totals can be divided directly. BattleFrame times game work and drawing apart for
 * each frame and hands the samples to countSpread. Both pass their own measurements to
 * SetIterationTime, which counts only because the cases are registered with UseManualTime.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <numeric>

#include "game/application.h"
#include "game/game_scene.h"
#include "platform/engine/window.h"
#include "scenes.h"

namespace ew {
namespace {

constexpr double kFrame = 1.0 / 60;

/// 31 bodies that bounce between four walls, and pass through each other as the monsters do.
class BareWorld {
public:
    BareWorld() {
        world_.SetAllowSleeping(false);
        world_.SetContinuousPhysics(false);
        b2PolygonShape slab;
        slab.SetAsBox(kField.w / 2, kField.h / 2);
        // Each wall is as large as the field and its centre lies one field size away, so its inner
        // face falls on the field's edge: for width w, the left one spans -1.5w to -0.5w. With
        // continuous physics off, that thickness still catches a ball that sinks in during a step.
        for (const Vec2 side : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
            add(b2_staticBody, slab, side * kField.size(), {});
        }
        b2CircleShape ball;
        ball.m_radius = 0.3f;
        Random random(1);
        for (int i = 0; i < 31; ++i) {
            // The signs give four diagonal directions at one speed, about 0.7: ball 0 gets (-0.36,
            // -0.6), ball 1 gets (0.36, 0.6).
            add(b2_dynamicBody, ball, random.insideUnitCircle() * 4.5f, {i % 2 ? 0.36f : -0.36f, i % 3 ? 0.6f : -0.6f});
        }
    }

    void step() { world_.Step(Scheduler::kFixedStep, 4, 2); }

private:
    void add(b2BodyType type, const b2Shape& shape, Vec2 position, Vec2 velocity) {
        b2BodyDef body;
        body.type = type;
        body.position = {position.x, position.y};
        body.linearVelocity = {velocity.x, velocity.y};
        body.fixedRotation = true;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 0;
        fixture.restitution = 1;
        // Box2D's default threshold of 1 m/s would swallow the bounce of balls this slow, and they
        // would come to rest along the walls.
        fixture.restitutionThreshold = 0;
        // Fixtures that share a negative group never collide, which keeps balls apart from each
        // other's contacts. Walls take group 0, so the default category and mask decide, and balls
        // do hit them.
        fixture.filter.groupIndex = -1;
        if (type == b2_staticBody) fixture.filter.groupIndex = 0;
        world_.CreateBody(&body)->CreateFixture(&fixture);
    }

    b2World world_{{0, 0}};
};

/// A fixed step of the whole game, without drawing, against a bare step of Box2D. The two take turns, so that both
/// meet the same machine.
void BattleStep(benchmark::State& state, const RecordKeys& keys) {
    constexpr int kStepsATurn = 500;
    PlayGround ground;
    Player player(ground.folder.path());
    player.startWith(keys);
    player.wait(30);
    Application& application = *player.driver().application();
    BareWorld bare;

    const int killsBefore = killsOf(player.record());
    double game = 0;
    double box2d = 0;
    for (auto _ : state) {
        const double turn = cpuSecondsOf([&] {
            for (int i = 0; i < kStepsATurn; ++i) application.frame(0.02);
        });
        // Divided so that the reported time is that of one step: a turn of 10 ms shows as 20 µs.
        state.SetIterationTime(turn / kStepsATurn);
        game += turn;
        box2d += cpuSecondsOf([&] {
            for (int i = 0; i < kStepsATurn; ++i) bare.step();
        });
        // Outside both timed parts, so its cost enters neither total.
        player.driver().platform().settle();
    }
    const double steps = static_cast<double>(state.iterations()) * kStepsATurn;
    state.counters["box2d_us"] = box2d / steps * 1e6;
    state.counters["times_box2d"] = game / box2d;
    state.counters["kills_a_second"] = (killsOf(player.record()) - killsBefore) / (steps * Scheduler::kFixedStep);
}
BENCHMARK_CAPTURE(BattleStep, FirstTier, {})->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BattleStep, Massacre, massacre())->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

// Takes its samples by value, so sorting leaves the caller's order alone. There must be at least
// one.
void countSpread(benchmark::State& state, const std::string& name, std::vector<double> seconds) {
    std::ranges::sort(seconds);
    const double mean = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
    state.counters[name + "_ms"] = mean * 1000;
    // For 3600 samples this is index 3564, with 35 samples above it.
    state.counters[name + "_p99_ms"] = seconds[seconds.size() * 99 / 100] * 1000;
    state.counters[name + "_worst_ms"] = seconds.back() * 1000;
}

/// A minute of frames at speed 5, at 720 x 1280 with the software renderer. "game" is all but the drawing: the steps,
/// the routines, the watchers and the layout; "frame" is the whole.
void BattleFrame(benchmark::State& state, const RecordKeys& keys) {
    constexpr int kFramesToFillTheCache = 600;
    PlayGround ground;
    Player player(ground.folder.path());
    player.startWith(keys);
    player.scene().battle.setGameSpeed(5);
    Application& application = *player.driver().application();
    Offscreen screen;
    for (int i = 0; i < kFramesToFillTheCache; ++i) {
        player.frames();
        screen.draw(application.stage());
    }

    // Read after the warm-up, so that new_textures counts only what the measured frames made.
    const std::uint64_t texturesBefore = screen.texturesMade();
    std::vector<double> game;
    std::vector<double> whole;
    for (auto _ : state) {
        game.push_back(cpuSecondsOf([&] {
            application.frame(kFrame);
            player.driver().platform().endFrame();
            application.stage().present();
        }));
        whole.push_back(game.back() + cpuSecondsOf([&] { screen.draw(application.stage()); }));
        state.SetIterationTime(whole.back());
    }
    countSpread(state, "game", game);
    countSpread(state, "frame", whole);
    state.counters["new_textures"] = static_cast<double>(screen.texturesMade() - texturesBefore);
}
BENCHMARK_CAPTURE(BattleFrame, Massacre, massacre())->UseManualTime()->Iterations(3600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ew

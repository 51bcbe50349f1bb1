/*
 * Bodies are placed in a world without a stage, the world is stepped by hand, and positions and
 * trigger events are compared. The world makes 50 steps a second, and bodies declared in a test
 * end before the fixture's world does.
 */
#include "platform/engine/physics.h"

#include <gmock/gmock.h>

namespace ew {
namespace {

using testing::ElementsAre;
using Kind = BodyPlan::Kind;

class Physics : public testing::Test {
protected:
    void wait(int seconds) {
        for (int i = 0; i < 50 * seconds; ++i) world.step();
    }

    PhysicsWorld world;
    std::vector<std::string> events;
};

TEST_F(Physics, AWallStopsOnlyTheLayersThatItMeets) {
    const Body wall(world, {.kind = Kind::Wall, .position = {3, 0}, .size = {1, 20}, .meets = layers({1})});
    Body stopped(world, {.position = {0, -2}, .radius = 0.5f, .layer = 1});
    Body passing(world, {.position = {0, 2}, .radius = 0.5f, .layer = 2});
    for (Body* body : {&stopped, &passing}) body->setVelocity({5, 0});
    wait(2);
    // The wall's near face is at 3 - 0.5 = 2.5, and the body's radius of 0.5 stops its centre at
    // 2.
    EXPECT_NEAR(stopped.position().x, 2, 0.05);
    EXPECT_NEAR(passing.position().x, 10, 0.01);
}

TEST_F(Physics, ATriggerNoticesWhatPassesAndWhatItIsPutOn) {
    Body trigger(world, {.kind = Kind::Trigger, .position = {3, 0}, .radius = 1});
    trigger.onEnter = [&](Body& other) { events.push_back(*other.owner<std::string>() + " came"); };
    trigger.onExit = [&](Body&) { events.emplace_back("left"); };
    // The body is given only a pointer to this string, which the enter handler reads, so the
    // string must outlive the steps.
    std::string name = "slime";
    Body slime(world, {.radius = 0.5f});
    slime.setOwner(&name);
    slime.setVelocity({5, 0});
    wait(2);
    EXPECT_NEAR(slime.position().x, 10, 0.01);

    slime.setVelocity({});
    // The slime now rests, so this entry comes from moving the trigger alone.
    trigger.setPosition(slime.position());
    wait(1);
    EXPECT_THAT(events, ElementsAre("slime came", "left", "slime came"));
    EXPECT_THAT(trigger.touching(), ElementsAre(Handle<Body>(slime)));
}

TEST_F(Physics, AHandlerMayDestroyItsOwnBody) {
    auto bolt = std::make_unique<Body>(world, BodyPlan{.kind = Kind::Trigger, .radius = 3});
    const Body first(world, {.position = {-1, 0}, .radius = 0.5f});
    const Body second(world, {.position = {1, 0}, .radius = 0.5f});
    const auto event = std::make_shared<std::string>("hit");
    bolt->onEnter = [this, &bolt, event](Body&) {
        bolt.reset();
        // The count stays above one only while the handler's own copy of the pointer lives.
        EXPECT_GT(event.use_count(), 1) << "the running handler was destroyed";
        events.push_back(*event);
    };
    wait(1);
    // Both bodies overlap the trigger, but once it is gone the second is not reported.
    EXPECT_THAT(events, ElementsAre("hit"));
}

}  // namespace
}  // namespace ew

/*
 * Time is advanced by hand while routines, delayed calls, worker replies and tweens wait on it. A
 * scheduler turns frames of any length into game steps of 0.02 seconds, and a set of routines owns
 * what was started through it, so destroying the set ends them. Most tests record events in order,
 * which shows both what ran and when.
 */
#include "platform/engine/routine.h"

#include <gmock/gmock.h>

#include "platform/engine/tween.h"
#include "platform/engine/worker.h"
#include "support/heard_errors.h"

namespace ew {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;

class Timing : public testing::Test {
protected:
    void wait(double seconds, int rate = 50) {
        // Rounding matters: a product such as 0.98 * 50 may fall just below the whole number, and
        // cutting it would lose a frame.
        for (long i = std::lround(seconds * rate); i > 0; --i) time.advance(1.0 / rate);
    }

    std::function<void()> note(std::string event) {
        return [this, event] { events.push_back(event); };
    }

    Scheduler time;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the scheduler and the event list that its
    // callbacks use still exist.
    Routines routines{time};
};

// The references are kept across waits, so the scheduler and the list must outlive the routine,
// which never ends by itself.
Routine noteSteps(const Scheduler& time, float interval, std::vector<std::uint64_t>& steps) {
    while (true) {
        co_await seconds(interval);
        steps.push_back(time.steps());
    }
}

TEST(Scheduler, GameTimeWaitsEndOnTheSameStepsAtAnyFrameRateAndSpeed) {
    for (const auto& [rate, speed] : {std::pair{60, 1}, {10, 5}, {144, 3}, {7, 1}}) {
        SCOPED_TRACE(fmt::format("{} frames a second at speed {}", rate, speed));
        Scheduler time;
        time.timeScale = static_cast<float>(speed);
        std::vector<std::uint64_t> steps;
        Routines routines(time);
        routines.start(noteSteps(time, 0.5f, steps));
        routines.start(noteSteps(time, 4.99f, steps));

        // Each case covers 15 seconds of game time: at 10 frames and speed 5, that is 30 frames of
        // 25 steps.
        for (int frame = 0; frame < rate * 15 / speed; ++frame) time.advance(1.0 / rate);

        EXPECT_EQ(time.steps(), 750);
        // The short wait ends every 25 steps, 30 times in 750; the long one, 249.5 steps, takes
        // 250 and ends 3 times. Both end on step 750.
        ASSERT_EQ(steps.size(), 33);
        EXPECT_EQ(steps.front(), 25);
        EXPECT_EQ(std::ranges::count(steps, 750), 2);
    }
}

TEST_F(Timing, AStallIsNotReplayed) {
    time.advance(3600);
    // However long the frame, game time moves on by only half a second.
    EXPECT_EQ(time.steps(), 25);
}

TEST_F(Timing, OnlyRealTimePassesInAHaltedGame) {
    routines.after(1, note("game"));
    routines.after(1, note("real"), TimeBase::Real);
    time.timeScale = 0;
    wait(0.98);
    EXPECT_THAT(events, IsEmpty());
    wait(0.02);
    EXPECT_THAT(events, ElementsAre("real"));

    time.timeScale = 5;
    // At speed 5, 0.2 real seconds make the whole second of game time that the halted wait still
    // needed.
    wait(0.2);
    EXPECT_THAT(events, ElementsAre("real", "game"));
}

TEST_F(Timing, WaitsThatEndTogetherKeepTheirOrder) {
    for (const char* name : {"a", "b", "c", "d", "e"}) routines.after(0.1f, note(name));
    wait(0.1);
    EXPECT_THAT(events, ElementsAre("a", "b", "c", "d", "e"));
}

// The pointer is taken by value, so its use count tells whether the coroutine's frame still
// exists.
Task<int> holdAndCount(std::shared_ptr<int> count) {
    while (true) {
        co_await nextFrame();
        ++*count;
    }
}

Routine awaitCounting(std::shared_ptr<int> count) {
    co_await holdAndCount(count);
}

TEST_F(Timing, ARoutineEndsWithItsOwnerAndLetsGoOfWhatItHeld) {
    const auto count = std::make_shared<int>();
    auto owner = std::make_unique<Routines>(time);
    const RoutineId id = owner->start(awaitCounting(count));
    wait(0.1);
    EXPECT_TRUE(id.running());

    owner.reset();
    wait(0.1);

    EXPECT_FALSE(id.running());
    EXPECT_EQ(*count, 5);
    // Only the test's own pointer is left, so the outer routine and the task it awaited have both
    // been destroyed.
    EXPECT_EQ(count.use_count(), 1);
}

Routine destroyOwner(std::unique_ptr<Routines>& owner, std::vector<std::string>& events) {
    co_await physicsStep();
    // This destroys the set that owns the running routine; its frame must last until the next
    // wait, since the line after it still uses the parameters.
    owner.reset();
    events.emplace_back("went on");
    co_await physicsStep();
    events.emplace_back("woke again");
}

TEST_F(Timing, ARoutineThatDestroysItsOwnerRunsToItsNextWait) {
    auto owner = std::make_unique<Routines>(time);
    owner->start(destroyOwner(owner, events));
    // Due after one step, the same step on which the owner goes, so it is dropped with it.
    owner->after(0.02f, note("sibling"));
    wait(1);
    EXPECT_THAT(events, ElementsAre("went on"));
}

Routine failLater(const char* why) {
    // Waiting first makes the exception arise in a later frame, not inside the call that starts
    // the routine.
    co_await nextFrame();
    throw std::runtime_error(why);
}

Routine catchFailure(std::vector<std::string>& events) {
    try {
        co_await failLater("caught");
    } catch (const std::exception& error) {
        events.emplace_back(error.what());
    }
    // Nothing catches this one, so it leaves the outermost routine and is logged.
    co_await failLater("not caught");
}

TEST_F(Timing, AnExceptionGoesToTheAwaiterOrTheLogAndOthersGoOn) {
    const HeardErrors errors;
    routines.start(catchFailure(events));
    routines.after(1, note("other"));
    wait(1);
    EXPECT_THAT(events, ElementsAre("caught", "other"));
    EXPECT_THAT(errors.lines, ElementsAre("not caught"));
}

Routine hear(Reply<std::string> reply, std::vector<std::string>& events) {
    const Result<std::string> outcome = co_await reply;
    events.push_back(outcome ? *outcome : "failed");
}

TEST_F(Timing, AWorkersAnswerIsHeardInTheNextFrameHoweverEarlyItCame) {
    Worker worker;
    const auto answered = worker.run<std::string>([] { return std::string("answer"); });
    const auto thrown = worker.run<std::string>([]() -> std::string { throw std::runtime_error("no"); });
    // The answer is destroyed without ever being given, which its reply reports as a failure
    // instead of waiting forever.
    const auto dropped = Answer<std::string>().reply();
    worker.settle();

    for (const auto& reply : {answered, thrown, dropped}) routines.start(hear(reply, events));
    // Even a reply that is already there does not run the listener on within the start call.
    EXPECT_THAT(events, IsEmpty());

    wait(0.02);
    EXPECT_THAT(events, ElementsAre("answer", "failed", "failed"));
}

TEST(Ease, EveryKindRunsFromZeroToOne) {
    using enum Ease;
    for (const Ease kind : {Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, SmootherStep}) {
        EXPECT_FLOAT_EQ(ease(kind, 0), 0);
        EXPECT_FLOAT_EQ(ease(kind, 1), 1);
    }
    // These two kinds leave the range between their ends, so whatever applies a tween must bear
    // values below 0 and above 1.
    EXPECT_LT(ease(InBack, 0.3f), 0);
    EXPECT_GT(ease(OutBack, 0.7f), 1);
}

TEST_F(Timing, TweensOfOneIdPlayOnceUntilTheyAreRewound) {
    float opacity = -1;
    Tweens tweens(time);
    tweens.add("toast", {.seconds = 1, .ease = Ease::Linear, .apply = [&](float t) { opacity = t; }});
    tweens.add("toast",
               {.seconds = 1, .delay = 2, .apply = [&](float t) { opacity = 1 - t; }, .onComplete = note("gone")});
    tweens.add("other", {.apply = [&](float) { ADD_FAILURE(); }});

    tweens.play("toast");
    wait(0.5);
    EXPECT_THAT(opacity, FloatNear(0.5f, 1e-3f));
    wait(2.4);
    // The first run is at 2.9 seconds, just short of its end at 3. Rewinding applies the fade-in's
    // start at once, but not that of the delayed fade-out, which would give 1.
    tweens.restart("toast");
    EXPECT_EQ(opacity, 0);
    wait(1.5);
    EXPECT_EQ(opacity, 1);
    EXPECT_THAT(events, IsEmpty()) << "the first run must not complete";

    wait(1.5);
    // The run has completed, so playing it again without a rewind does nothing.
    tweens.play("toast");
    wait(4);
    EXPECT_EQ(opacity, 0);
    EXPECT_THAT(events, ElementsAre("gone"));
}

}  // namespace
}  // namespace ew

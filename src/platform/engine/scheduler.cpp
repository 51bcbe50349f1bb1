/*
 * Wakes fibers as time passes. A frame runs the fixed steps that are due, then real-time timers,
 * then the frame waiters; a step wakes its own waiters before its timers.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ew {
namespace {

/// Sums of frame times fall short of round numbers by less than this.
constexpr double kSlack = 1e-6;

}  // namespace

void Fiber::resume() {
    if (!root) return;
    // The routine may drop the last other owner of its fiber while it runs.
    const std::shared_ptr<Fiber> keep = shared_from_this();
    running = true;
    innermost.resume();
    running = false;
    if (stopping || root.done()) stop();
}

void Fiber::stop() {
    stopping = true;
    // A running coroutine must not be destroyed, so `resume` calls this again once it has
    // suspended. The condition goes before the frame, as it may point into it.
    if (running || !root) return;
    condition = nullptr;
    std::exchange(root, nullptr).destroy();
}

void Scheduler::advance(double realSeconds) {
    ++frame_;
    delta_ = std::min(realSeconds, kLongestFrame);
    gameDelta_ = delta_ * timeScale;
    realTime_ += delta_;
    pending_ += gameDelta_;

    // Taken before the steps, so that a wait begun in this frame ends in the next.
    wakingInFrame_.swap(frameWaiters_);
    // The time scale is tested each round, so a step that sets it to 0 halts the rest.
    while (pending_ >= kStep - kSlack && timeScale > 0) {
        pending_ -= kStep;
        step();
    }
    wakeDue(realTimers_, realTime_ + kSlack);
    for (std::shared_ptr<Fiber>& fiber : wakingInFrame_) {
        if (fiber->condition && !fiber->condition()) {
            frameWaiters_.push_back(std::move(fiber));
            continue;
        }
        // Cleared before resuming, since the routine may set a new condition for its next wait.
        fiber->condition = nullptr;
        fiber->resume();
    }
    wakingInFrame_.clear();
}

float Scheduler::stepFraction() const {
    // The slack can leave `pending_` slightly below zero.
    return std::clamp(static_cast<float>(pending_ / kStep), 0.f, 1.f);
}

void Scheduler::step() {
    ++steps_;
    wakingInStep_.swap(stepWaiters_);
    for (const std::shared_ptr<Fiber>& fiber : wakingInStep_) fiber->resume();
    wakingInStep_.clear();
    wakeDue(stepTimers_, static_cast<double>(steps_));
}

void Scheduler::wakeDue(Timers& timers, double now) {
    while (!timers.empty() && timers.top().due <= now) {
        // Copied and popped first, because the resumed routine may add timers.
        const std::shared_ptr<Fiber> fiber = timers.top().fiber;
        timers.pop();
        fiber->resume();
    }
}

void Scheduler::wakeAfter(TimeBase base, float seconds, std::shared_ptr<Fiber> fiber) {
    if (base == TimeBase::Real) {
        // The minimum lies beyond the slack in `advance`, so a wait of 0 cannot come due again in
        // the same pass.
        realTimers_.push({realTime_ + std::max<double>(seconds, 2 * kSlack), ++timersMade_, std::move(fiber)});
        return;
    }
    // 2.4 steps become 3, but 2.0005 stay 2, and 0 becomes 1.
    const double steps = std::max(1.0, std::ceil(seconds / kStep - 1e-3));
    stepTimers_.push({static_cast<double>(steps_) + steps, ++timersMade_, std::move(fiber)});
}

}  // namespace ew

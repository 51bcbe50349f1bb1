#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace ew {

class Scheduler;

/// Game time follows the time scale; real time does not.
enum class TimeBase { Game, Real };

/// One started routine, with the routines it awaits nested inside it.
struct Fiber : std::enable_shared_from_this<Fiber> {
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> root;       ///< Empty once it has ended or been stopped.
    std::coroutine_handle<> innermost;  ///< Where it goes on.
    std::function<bool()> condition;    ///< Of a wait that is tested once a frame.
    bool running = false;
    bool stopping = false;

    void resume();
    /// A routine that stops itself, or is stopped by something it called, ends at its next wait.
    void stop();
};

/// The game's time, and the routines that wait for it. Main thread only.
///
/// A frame runs its fixed steps first, then the real-time waits that are due, then the waits for a frame. Waits in
/// game time end on a fixed step, so that the battle plays alike at any frame rate and any speed.
class Scheduler {
public:
    static constexpr float kFixedStep = 0.02f;
    /// A stall longer than this is not made up for.
    static constexpr double kLongestFrame = 0.5;

    float timeScale = 1;
    int targetFrameRate = 60;

    void advance(double realSeconds);

    std::uint64_t frame() const { return frame_; }
    std::uint64_t steps() const { return steps_; }
    /// The game time of the latest fixed step: what rules go by.
    double gameTime() const { return static_cast<double>(steps_) * kStep; }
    double realTime() const { return realTime_; }
    /// The time of this frame, which lies between two steps: what is drawn goes by this.
    double now(TimeBase base) const { return base == TimeBase::Real ? realTime_ : gameTime() + pending_; }
    float deltaTime(TimeBase base) const { return static_cast<float>(base == TimeBase::Real ? delta_ : gameDelta_); }
    /// How far the frame is from the latest step to the next, 0 to 1.
    float stepFraction() const;

    void wakeAfter(TimeBase base, float seconds, std::shared_ptr<Fiber> fiber);
    void wakeNextStep(std::shared_ptr<Fiber> fiber) { stepWaiters_.push_back(std::move(fiber)); }
    void wakeNextFrame(std::shared_ptr<Fiber> fiber) { frameWaiters_.push_back(std::move(fiber)); }

private:
    static constexpr double kStep = 0.02;
    using Fibers = std::vector<std::shared_ptr<Fiber>>;

    struct Timer {
        double due;
        std::uint64_t order;
        std::shared_ptr<Fiber> fiber;

        bool operator>(const Timer& other) const { return due != other.due ? due > other.due : order > other.order; }
    };
    using Timers = std::priority_queue<Timer, std::vector<Timer>, std::greater<>>;

    void step();
    static void wakeDue(Timers& timers, double now);

    std::uint64_t frame_ = 0;
    std::uint64_t steps_ = 0;
    std::uint64_t timersMade_ = 0;
    double realTime_ = 0;
    double delta_ = 0;
    double gameDelta_ = 0;
    double pending_ = 0;  ///< Game time that does not yet fill a step.
    Timers stepTimers_;
    Timers realTimers_;
    Fibers stepWaiters_;
    Fibers frameWaiters_;
    Fibers wakingInStep_;
    Fibers wakingInFrame_;
};

}  // namespace ew

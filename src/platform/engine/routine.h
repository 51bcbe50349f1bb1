#pragma once

// Timed behaviour, written top to bottom:
//
//     Routine Door::open() {
//         co_await seconds(0.5f);
//         const Result<Snapshot> key = co_await database.read(path);
//     }
//     routines_.start(open());
//
// A routine outlives the call that made it: take its arguments by value, and never make a capturing lambda one.
// GCC 12 miscompiles some temporaries beside `co_await`: await into a named local instead of inside a condition, and
// name a braced aggregate or a lambda that captures by value before passing it.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/reply.h"
#include "platform/engine/scheduler.h"

namespace ew {

namespace detail {

struct PromiseBase {
    Fiber* fiber = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr exception;

    struct ReturnToCaller {
        std::coroutine_handle<> caller;

        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept {
            return caller ? caller : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {caller}; }
    /// Passes the exception to the awaiting routine; one that nobody awaits logs it and ends.
    void unhandled_exception();
};

template <class T>
struct Returning : PromiseBase {
    std::optional<T> value;

    void return_value(T returned) { value.emplace(std::move(returned)); }
    T take() { return std::move(*value); }
};

template <>
struct Returning<void> : PromiseBase {
    void return_void() {}
    void take() {}
};

/// Base of the waits: `Wait::sleep(Fiber&)` tells the scheduler when to go on.
template <class Wait>
struct Waiting {
    bool await_ready() const { return false; }
    void await_resume() const {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        Fiber& fiber = *routine.promise().fiber;
        fiber.innermost = routine;
        static_cast<Wait*>(this)->sleep(fiber);
    }
};

}  // namespace detail

/// A routine that gives a `T`. It begins when it is awaited or started.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Returning<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    ~Task() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const { return false; }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        frame_.promise().fiber = caller.promise().fiber;
        frame_.promise().caller = caller;
        return frame_;
    }

    T await_resume() {
        if (frame_.promise().exception) std::rethrow_exception(frame_.promise().exception);
        return frame_.promise().take();
    }

private:
    friend class Routines;

    explicit Task(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

    std::coroutine_handle<promise_type> frame_;
};

using Routine = Task<void>;

/// Names a started routine, to stop it or to ask whether it still runs.
class RoutineId {
public:
    RoutineId() = default;
    explicit RoutineId(const std::shared_ptr<Fiber>& fiber) : fiber_(fiber) {}

    bool running() const;
    void stop();

private:
    std::weak_ptr<Fiber> fiber_;
};

/// The owner of started routines: they end when it does. Declare it after the members that they use.
class Routines {
public:
    explicit Routines(Scheduler& scheduler) : scheduler_(scheduler) {}
    ~Routines() { stopAll(); }
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    /// Runs the routine up to its first wait.
    RoutineId start(Routine routine);
    /// Stops the routine that `id` names, if any, and starts this one in its place.
    void restart(RoutineId& id, Routine routine);
    /// Calls `action` after that much time.
    RoutineId after(float seconds, std::function<void()> action, TimeBase base = TimeBase::Game);
    void stopAll();

    Scheduler& scheduler() const { return scheduler_; }

private:
    Scheduler& scheduler_;
    std::vector<std::shared_ptr<Fiber>> fibers_;
};

struct Delay : detail::Waiting<Delay> {
    Delay(float length, TimeBase timeBase) : seconds(length), base(timeBase) {}
    void sleep(Fiber& fiber) const { fiber.scheduler->wakeAfter(base, seconds, fiber.shared_from_this()); }

    float seconds;
    TimeBase base;
};

struct NextStep : detail::Waiting<NextStep> {
    void sleep(Fiber& fiber) const { fiber.scheduler->wakeNextStep(fiber.shared_from_this()); }
};

struct NextFrame : detail::Waiting<NextFrame> {
    void sleep(Fiber& fiber) const { fiber.scheduler->wakeNextFrame(fiber.shared_from_this()); }
};

struct Until : detail::Waiting<Until> {
    explicit Until(std::function<bool()> test) : condition(std::move(test)) {}
    bool await_ready() const { return condition(); }
    void sleep(Fiber& fiber) {
        fiber.condition = std::move(condition);
        fiber.scheduler->wakeNextFrame(fiber.shared_from_this());
    }

    std::function<bool()> condition;
};

template <class T>
struct ReplyWait : detail::Waiting<ReplyWait<T>> {
    explicit ReplyWait(Reply<T> awaited) : reply(std::move(awaited)) {}
    // Never "is it ready yet": that would let the speed of a thread decide in which frame the game goes on.
    bool await_ready() const { return reply.isImmediate(); }
    void sleep(Fiber& fiber) {
        fiber.condition = [this] { return reply.ready(); };
        fiber.scheduler->wakeNextFrame(fiber.shared_from_this());
    }
    Result<T> await_resume() const { return reply.get(); }

    Reply<T> reply;
};

/// Game time, rounded up to whole fixed steps.
inline Delay seconds(float length) {
    return {length, TimeBase::Game};
}

inline Delay realSeconds(float length) {
    return {length, TimeBase::Real};
}

/// Routines that wait for every step keep their order from step to step.
inline NextStep physicsStep() {
    return {};
}

inline NextFrame nextFrame() {
    return {};
}

/// Tests the condition at once, and then once a frame.
inline Until until(std::function<bool()> condition) {
    return Until(std::move(condition));
}

template <class T>
ReplyWait<T> operator co_await(Reply<T> reply) {
    return ReplyWait<T>(std::move(reply));
}

/// Logs the exception that is being handled. For the places that keep the game running after one.
void logCurrentException();

}  // namespace ew

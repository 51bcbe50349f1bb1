/*
 * Starts and stops routines, each wrapped in a fiber that owns its coroutine frame. The list here
 * shares ownership of the fibers, while a `RoutineId` holds a weak pointer and so keeps nothing
 * alive.
 */
#include "platform/engine/routine.h"

#include "platform/engine/log.h"

namespace ew {
namespace {

Routine callLater(float length, std::function<void()> action, TimeBase base) {
    co_await Delay(length, base);
    action();
}

}  // namespace

void logCurrentException() {
    try {
        // Rethrows the exception in hand, so this must be called from within a handler.
        throw;
    } catch (const std::exception& error) {
        log::write(log::Type::Exception, error.what());
    } catch (...) {
        log::write(log::Type::Exception, "unknown exception");
    }
}

void detail::PromiseBase::unhandled_exception() {
    if (caller) {
        exception = std::current_exception();
    } else {
        logCurrentException();
    }
}

bool RoutineId::running() const {
    const std::shared_ptr<Fiber> fiber = fiber_.lock();
    return fiber && !fiber->stopping;
}

void RoutineId::stop() {
    if (const std::shared_ptr<Fiber> fiber = fiber_.lock()) fiber->stop();
}

RoutineId Routines::start(Routine routine) {
    // Finished fibers are swept out only when the list is about to grow.
    if (fibers_.size() == fibers_.capacity()) std::erase_if(fibers_, [](const auto& fiber) { return !fiber->root; });

    const auto fiber = std::make_shared<Fiber>();
    routine.frame_.promise().fiber = fiber.get();
    fiber->scheduler = &scheduler_;
    // Taking the frame out of `routine` keeps the task's destructor from destroying it.
    fiber->root = fiber->innermost = std::exchange(routine.frame_, nullptr);
    fibers_.push_back(fiber);
    fiber->resume();
    return RoutineId(fiber);
}

void Routines::restart(RoutineId& id, Routine routine) {
    id.stop();
    id = start(std::move(routine));
}

RoutineId Routines::after(float seconds, std::function<void()> action, TimeBase base) {
    return start(callLater(seconds, std::move(action), base));
}

void Routines::stopAll() {
    // The list is emptied first, so that destructors run by `stop` cannot change it during the
    // loop.
    for (const std::shared_ptr<Fiber>& fiber : std::exchange(fibers_, {})) fiber->stop();
}

}  // namespace ew

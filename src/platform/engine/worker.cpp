/*
 * Runs posted tasks on a fixed set of threads that share one queue, one count of unfinished tasks
 * and one mutex, which is released while a task runs.
 */
#include "platform/engine/worker.h"

namespace ew {

Worker::Worker(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

Worker::~Worker() {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    posted_.notify_all();
}

void Worker::post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    ++unfinished_;
    posted_.notify_one();
}

void Worker::settle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return unfinished_ == 0; });
}

void Worker::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        posted_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        // Destroys what the task captured before it counts as finished, and outside the lock, so
        // those destructors may post.
        task = nullptr;
        lock.lock();
        if (--unfinished_ == 0) finished_.notify_all();
    }
}

}  // namespace ew

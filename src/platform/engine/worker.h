#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/reply.h"

namespace ew {

/// Threads that run blocking tasks off the main thread. With one thread, tasks run in the order given.
class Worker {
public:
    explicit Worker(int threads = 1);
    /// Finishes the running tasks; the replies of those not yet begun fail.
    ~Worker();

    /// `task` returns a `Result<T>`. An exception that it throws becomes the reply's failure.
    template <class T, class Task>
    Reply<T> run(Task task) {
        const Answer<T> answer;
        post([answer, task = std::move(task)]() mutable {
            try {
                answer.give(task());
            } catch (const std::exception& error) {
                answer.give(Failure{error.what()});
            }
        });
        return answer.reply();
    }

    /// Blocks until every task given so far has ended.
    void settle();

private:
    void post(std::function<void()> task);
    void work();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable finished_;
    std::deque<std::function<void()>> tasks_;
    int unfinished_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace ew

#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "platform/engine/result.h"

namespace ew {

template <class T>
class Answer;

/// The outcome of a request that another thread works on. A routine takes it with `co_await`, which continues on the
/// main thread in a later frame; dropping a reply only means that nobody hears the answer.
template <class T = Done>
class Reply {
public:
    /// A request that needed no waiting: awaiting it continues at once.
    static Reply immediate(Result<T> result) {
        Answer<T> answer;
        answer.give(std::move(result));
        Reply reply = answer.reply();
        reply.immediate_ = true;
        return reply;
    }

    bool ready() const { return state_->ready.load(std::memory_order_acquire); }
    bool isImmediate() const { return immediate_; }

    /// Blocks the calling thread until the answer is there. For worker threads, tools and tests.
    Result<T> get() const {
        state_->ready.wait(false, std::memory_order_acquire);
        return *state_->result;
    }

private:
    friend class Answer<T>;

    struct State {
        std::optional<Result<T>> result;
        std::atomic<bool> ready = false;

        /// A `Result` or a `Failure`, made in place: at -O2, GCC 12 takes a moved failure for an unset value.
        template <class Outcome>
        void give(Outcome outcome) {
            if (result) return;
            result.emplace(std::move(outcome));
            ready.store(true, std::memory_order_release);
            ready.notify_all();
        }
    };

    explicit Reply(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
    bool immediate_ = false;
};

/// The giving end of a `Reply`. The first answer counts, and one thread gives it. When the last copy goes without
/// having answered, the reply fails, so nothing waits for ever.
template <class T = Done>
class Answer {
public:
    Reply<T> reply() const { return Reply<T>(giver_->state); }
    void give(Result<T> result) const { giver_->state->give(std::move(result)); }

private:
    struct Giver {
        std::shared_ptr<typename Reply<T>::State> state = std::make_shared<typename Reply<T>::State>();
        ~Giver() { state->give(Failure{"the request was dropped"}); }
    };

    std::shared_ptr<Giver> giver_ = std::make_shared<Giver>();
};

}  // namespace ew

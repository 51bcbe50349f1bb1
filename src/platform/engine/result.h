#pragma once

#include <string>
#include <utility>
#include <variant>

namespace ew {

/// Why something could not be done, in one line fit for the log.
struct Failure {
    /// What the player can be told of it in their own words; the rest is known only by the message.
    enum class Cause {
        Unknown,
        /// The disk is full.
        NoSpace,
        /// The server cannot be reached, or does not answer.
        Unreachable,
        /// The server answered, and would not do it.
        Refused,
        /// Another device has signed in with the same record, which this one no longer writes.
        Superseded,
        /// The operators have suspended the account, whose writes are refused.
        Suspended,
    };

    std::string message;
    Cause cause = Cause::Unknown;
};

/// The value of an operation that has none to give.
struct Done {};

/// A value, or the failure that stands in its place.
template <class T = Done>
class [[nodiscard]] Result {
public:
    Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : outcome_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& operator*() { return std::get<0>(outcome_); }
    const T& operator*() const { return std::get<0>(outcome_); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    const Failure& failure() const { return std::get<1>(outcome_); }
    const std::string& error() const { return failure().message; }

private:
    std::variant<T, Failure> outcome_;
};

}  // namespace ew

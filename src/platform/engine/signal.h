#pragma once

#include <functional>
#include <vector>

namespace ew {

/// A call against the direction of the libraries. Slots run in the order connected and are never disconnected, so
/// whoever connects one owns both ends, or outlives the last emission.
template <class... Args>
class Signal {
public:
    void connect(std::function<void(Args...)> slot) { slots_.push_back(std::move(slot)); }

    void operator()(Args... args) const {
        for (const auto& slot : slots_) slot(args...);
    }

private:
    std::vector<std::function<void(Args...)>> slots_;
};

}  // namespace ew

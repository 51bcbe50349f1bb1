/*
 * Passes log lines to stderr and to registered listeners, one at a time under a single mutex.
 * `printFrom` limits only what is printed; listeners hear every line.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace ew::log {
namespace {

struct Log {
    std::mutex mutex;
    Type printedFrom = Type::Warning;
    std::vector<const Listener*> listeners;
};

Log& theLog() {
    // Built on first use, so it is ready even for code that logs during static initialisation.
    static Log log;
    return log;
}

}  // namespace

std::string_view name(Type type) {
    switch (type) {
        case Type::Debug: return "Debug";
        case Type::Warning: return "Warning";
        case Type::Error: return "Error";
        case Type::Exception: return "Exception";
    }
    return {};
}

void write(Type type, std::string_view text, std::source_location where) {
    Log& log = theLog();
    const std::lock_guard lock(log.mutex);
    if (type >= log.printedFrom) std::fputs(fmt::format("[{}] {}\n", name(type), text).c_str(), stderr);
    // The lock is held and is not recursive: a listener must not log, or create or destroy a
    // listener, from here.
    for (const Listener* listener : log.listeners) (*listener)({type, text, where});
}

void printFrom(Type type) {
    const std::lock_guard lock(theLog().mutex);
    theLog().printedFrom = type;
}

Listener::Listener(std::function<void(const Line&)> hear) : hear_(std::move(hear)) {
    const std::lock_guard lock(theLog().mutex);
    theLog().listeners.push_back(this);
}

Listener::~Listener() {
    // Waits for a line being delivered, so this listener is not called after its removal.
    const std::lock_guard lock(theLog().mutex);
    std::erase(theLog().listeners, this);
}

}  // namespace ew::log

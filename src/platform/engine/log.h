#pragma once

#include <fmt/core.h>

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

/// The one log of the process. Any thread may write to it.
namespace ew::log {

enum class Type { Debug, Warning, Error, Exception };

struct Line {
    Type type;
    std::string_view text;
    std::source_location where;
};

std::string_view name(Type type);

void write(Type type, std::string_view text, std::source_location where = std::source_location::current());

/// Lines below `type` are not printed on standard error: at first, debug lines. Listeners get every line.
void printFrom(Type type);

/// A checked format text that remembers where it was written.
template <class... Args>
struct Format {
    template <class Text>
    consteval Format(const Text& format, std::source_location place = std::source_location::current())
        : text(format), where(place) {}

    fmt::format_string<Args...> text;
    std::source_location where;
};

template <class... Args>
void debug(Format<std::type_identity_t<Args>...> format, Args&&... args) {
    write(Type::Debug, fmt::format(format.text, std::forward<Args>(args)...), format.where);
}

template <class... Args>
void warning(Format<std::type_identity_t<Args>...> format, Args&&... args) {
    write(Type::Warning, fmt::format(format.text, std::forward<Args>(args)...), format.where);
}

/// The game reports every error line to its operators: keep this for what they should hear of.
template <class... Args>
void error(Format<std::type_identity_t<Args>...> format, Args&&... args) {
    write(Type::Error, fmt::format(format.text, std::forward<Args>(args)...), format.where);
}

/// Hears every line for as long as it lives, on the thread that wrote the line. The function must not log.
class Listener {
public:
    explicit Listener(std::function<void(const Line&)> hear);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void operator()(const Line& line) const { hear_(line); }

private:
    std::function<void(const Line&)> hear_;
};

}  // namespace ew::log

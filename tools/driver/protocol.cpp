/*
 * Turns one line of text into one call on the driver, and its outcome into one line of JSON. The
 * first word picks an entry from a table, whose function takes its arguments from the rest of the
 * line. Failures travel as exceptions: a line of the wrong form becomes a usage message, and
 * everything ends up as the error of the answer. The same table also supplies the help text.
 */
#include "driver/protocol.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "driver/driver.h"

namespace ew {
namespace {

using Json = nlohmann::ordered_json;
/// A command's value, where it has one.
using Value = std::optional<Json>;

/// The line does not have the command's form.
struct Misuse {};

// Bridges the two ways of failing: the driver returns a Result, while the commands here throw its
// error for answerCommand to catch.
template <class T>
T must(Result<T> result) {
    if (!result) throw std::runtime_error(result.error());
    return std::move(*result);
}

Value done(Result<> result) {
    must(std::move(result));
    return std::nullopt;
}

/// What is left of a line, taken from the front.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    std::string_view next() {
        skipBlanks();
        const std::string_view word = rest_.substr(0, rest_.find(' '));
        if (word.empty()) throw Misuse{};
        // Removes the word and a single blank after it, so further blanks survive for `verbatim`:
        // "type name  hi" types " hi". The minimum covers a word that ends the line.
        rest_.remove_prefix(std::min(word.size() + 1, rest_.size()));
        return word;
    }
    /// All that is left, without the blanks around it.
    std::string_view last() {
        skipBlanks();
        if (rest_.empty()) throw Misuse{};
        return rest_.substr(0, rest_.find_last_not_of(' ') + 1);
    }
    /// All that is left, as it stands.
    std::string_view verbatim() const { return rest_; }

private:
    // With nothing but blanks left the search gives npos, and the minimum turns that into removing
    // everything.
    void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }

    std::string_view rest_;
};

double secondsIn(std::string_view word) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
    // The whole word must be a number, so "1.5s" and "1 2" are misuse. Negative and infinite
    // values do pass here, and are refused by the driver.
    if (error != std::errc() || end != word.data() + word.size()) throw Misuse{};
    return seconds;
}

template <class T>
T oneOf(std::string_view word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, choice] : choices) {
        if (name == word) return choice;
    }
    throw Misuse{};
}

Value hold(Driver& driver, Words words) {
    const double seconds = secondsIn(words.next());
    return done(driver.hold(seconds, words.last()));
}

Value type(Driver& driver, Words words) {
    const std::string_view field = words.next();
    // The text may be empty, which clears the field; `last` would refuse that. The field's name is
    // a single word, unlike the control of `hold`, which may contain blanks.
    return done(driver.type(field, words.verbatim()));
}

Value controls(Driver& driver, Words) {
    // Rounds to hundredths, and in double so that the JSON stays short: 12.3456 becomes 12.35.
    const auto tidy = [](float units) { return std::round(units * 100.0) / 100; };
    Json list = Json::array();
    for (const auto& [name, rect] : driver.controls()) {
        list.push_back(
            {{"name", name}, {"x", tidy(rect.x)}, {"y", tidy(rect.y)}, {"w", tidy(rect.w)}, {"h", tidy(rect.h)}});
    }
    return list;
}

Value set(Driver& driver, Words words) {
    const std::string_view path = words.next();
    return done(driver.set(path, must(Snapshot::parse(words.last()))));
}

Value setClock(Driver& driver, Words words) {
    const std::optional<DateTime> time = DateTime::parseIso(words.last());
    if (!time) throw Misuse{};
    driver.setClock(*time);
    return std::nullopt;
}

Value setFault(Driver& driver, Words words) {
    // Read in a statement of its own, because the order in which a call's arguments are evaluated
    // is not fixed, and the fault must be taken off the line before its "on" or "off".
    const Fault fault = oneOf<Fault>(
        words.next(),
        {{"database", Fault::Database}, {"http", Fault::Http}, {"chat", Fault::Chat}, {"time", Fault::Time}});
    driver.setFault(fault, oneOf<bool>(words.last(), {{"on", true}, {"off", false}}));
    return std::nullopt;
}

struct Command {
    std::string_view name;
    std::string_view arguments;
    Value (*run)(Driver&, Words);
};

constexpr Command kCommands[] = {
    {"launch", "", [](Driver& driver, Words) { return done(driver.launch()); }},
    {"wait", "SECONDS", [](Driver& driver, Words words) { return done(driver.wait(secondsIn(words.last()))); }},
    {"tap", "CONTROL", [](Driver& driver, Words words) { return done(driver.tap(words.last())); }},
    {"hold", "SECONDS CONTROL", hold},
    {"type", "FIELD TEXT", type},
    {"controls", "", controls},
    {"texts", "", [](Driver& driver, Words) { return Value(driver.texts()); }},
    {"overflows", "", [](Driver& driver, Words) { return Value(driver.overflows()); }},
    {"alerts", "", [](Driver& driver, Words) { return Value(driver.alerts()); }},
    {"reports", "", [](Driver& driver, Words) { return Value(driver.reports()); }},
    {"shot", "FILE", [](Driver& driver, Words words) { return done(driver.shot(words.last())); }},
    {"get", "PATH",
     [](Driver& driver, Words words) { return Value(Json::parse(must(driver.get(words.last())).dump())); }},
    {"set", "PATH JSON", set},
    {"clock", "2026-05-01T12:00:00", setClock},
    {"fault", "database|http|chat|time on|off", setFault},
    {"close", "", [](Driver& driver, Words) { return done(driver.close()); }},
};

Value run(Driver& driver, std::string_view name, Words arguments) {
    const Command* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands)) throw std::runtime_error(fmt::format("there is no command \"{}\"", name));
    // Misuse is no std::exception, so it has to be translated here, where the command's arguments
    // are known; answerCommand would not catch it.
    try {
        return command->run(driver, arguments);
    } catch (const Misuse&) {
        throw std::runtime_error(fmt::format("usage: {} {}", name, command->arguments));
    }
}

}  // namespace

ProtocolAnswer answerCommand(Driver& driver, std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    Words words(line);
    // A blank line is given the empty name, which is then answered as an unknown command. Calling
    // `next` on it would throw Misuse outside the try below.
    const std::string_view name = line.find_first_not_of(' ') == std::string_view::npos ? "" : words.next();
    Json answer{{"ok", true}};
    try {
        // A command without a value adds no "value": `wait` gives {"ok":true}, while `texts` on an
        // empty screen gives {"ok":true,"value":[]}.
        if (Value value = run(driver, name, words)) answer["value"] = std::move(*value);
    } catch (const std::exception& error) {
        answer = {{"ok", false}, {"error", error.what()}};
    }
    if (driver.ended() && name != "close") answer["quit"] = true;
    // An indent of -1 keeps the answer on one line. Invalid UTF-8 is replaced, since by default
    // `dump` throws on it, and nothing here would catch that.
    return {answer["ok"].get<bool>(), answer.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

std::string commandList() {
    std::string list;
    for (const Command& command : kCommands) list += fmt::format("  {} {}\n", command.name, command.arguments);
    return list;
}

}  // namespace ew

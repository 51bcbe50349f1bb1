/*
 * Converts between numbers and texts, and cuts and joins lists. The parsers accept a text only as
 * a whole and return nullopt otherwise, so a caller can tell a bad text from a zero. The
 * formatters work on the decimal digits, and replaceAll is built from split and join.
 */
#include "record/numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ew {
namespace {

constexpr std::size_t kGroupDigits = 4;

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end test is what refuses
    // "12a". An empty or out-of-range text sets the error.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

}  // namespace

std::string GetText(const BigInt& power, int index) {
    if (power == 0) return "0";
    const std::string all = power.get_str();
    std::string text = power < 0 ? "-" : "";
    std::string_view digits = std::string_view(all).substr(text.size());

    // The cap at the number of suffixes leaves surplus digits in the top group: 72 digits make 17
    // groups, the top one of 8 digits.
    std::size_t group = std::min((digits.size() + kGroupDigits - 1) / kGroupDigits, Unit.size());
    // With index 2, 123456789 has three groups: "1" gets 억, "2345" gets 만, and 6789 is dropped.
    for (; index > 0 && group-- > 0; --index) {
        const std::string_view own = digits.substr(0, digits.size() - group * kGroupDigits);
        digits.remove_prefix(own.size());
        const std::size_t first = own.find_first_not_of('0');
        // A group of zeros adds no text but still uses up one of the `index` groups; 100000000
        // gives 1억.
        if (first != std::string_view::npos) text.append(own.substr(first)).append(Unit[group]);
    }
    return text;
}

std::optional<BigInt> parseBig(std::string_view text) {
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    // Tested beforehand because the GMP constructor throws on a malformed text and tolerates white
    // space.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return BigInt(std::string(text), 10);
}

std::optional<int> parseInt(std::string_view text) {
    return parseWhole<int>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    const std::optional<float> number = parseWhole<float>(text);
    // from_chars also reads "inf" and "nan", which are refused here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::string generalText(float number) {
    // From 10,000,000 on this turns to exponent form: 12345678 gives "1.234568e+07".
    return fmt::format("{:.7g}", number);
}

std::string generalText(double number) {
    return fmt::format("{:.15g}", number);
}

std::string wholeText(float number) {
    const long long whole = std::llround(number);
    std::string text = std::to_string(whole);
    const std::size_t sign = whole < 0 ? 1 : 0;
    // Works from the right: 1234567 becomes 1234,567 and then 1,234,567. Counting the sign keeps
    // -123 from becoming -,123.
    for (std::size_t end = text.size(); end > sign + 3; end -= 3) text.insert(end - 3, ",");
    return text;
}

void addSaturating(int& counter, std::int64_t amount) {
    using Limits = std::numeric_limits<int>;
    // The sum is formed in 64 bits, so a counter at its maximum plus 5 is clamped instead of
    // overflowing.
    counter = static_cast<int>(std::clamp<std::int64_t>(counter + amount, Limits::min(), Limits::max()));
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // The separator must not be empty, since it would match at 0 and the text would never shrink.
    // "a//b" gives "a", "" and "b".
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    // The first piece is known by its address, so a later piece with equal text still gets its
    // separator.
    for (const std::string& piece : pieces) text.append(&piece == pieces.data() ? "" : separator).append(piece);
    return text;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Inserted text is not searched again, so `to` may contain `from`.
    return join(split(text, from), to);
}

}  // namespace ew

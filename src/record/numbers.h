#pragma once

// Numbers and lists as the game stores and shows them. Nothing here depends on the machine's locale.

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ew {

using BigInt = mpz_class;

/// The suffix of each group of four digits.
inline constexpr std::array<std::string_view, 17> Unit{"",   "만", "억", "조", "경", "해", "자", "양", "가",
                                                       "구", "간", "정", "재", "극", "항", "아", "불"};

/// The top `index` groups of four digits, each with its suffix: 1억2345만. Above the last suffix the top group grows.
std::string GetText(const BigInt& power, int index = 2);

/// These take a whole decimal text, with an optional "-", and nothing else.
std::optional<BigInt> parseBig(std::string_view text);
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

/// At most 7 significant digits of a float and 15 of a double, without trailing zeros.
std::string generalText(float number);
std::string generalText(double number);
/// Rounded to a whole number, with group separators.
std::string wholeText(float number);

/// Stops at the ends of an int's range.
void addSaturating(int& counter, std::int64_t amount);

/// Every piece, empty ones too; the empty text has none.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace ew

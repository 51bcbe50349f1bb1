/*
 * Gives enums their count, member list and names at compile time, all derived from the text of the
 * member list that the macro keeps. The members must be plain names without assigned values: they
 * then number from 0 without gaps, which lets a member serve as an array index and an index be
 * cast back to a member. The names are cut from that text once per enum, and lookups in both
 * directions read the result.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

/// Declares an enum whose members' names are also their stored and shown texts.
#define EW_NAMED_ENUM(Name, ...)                     \
    enum class Name : std::uint8_t { __VA_ARGS__ };  \
    constexpr std::string_view enumeratorsOf(Name) { \
        return #__VA_ARGS__;                         \
    }

namespace ew {

// One more than the commas, so a trailing comma in the list would count as a member: "Gold, Xp"
// has one comma and two members.
template <class Enum>
inline constexpr std::size_t countOf = std::ranges::count(enumeratorsOf(Enum{}), ',') + 1;

/// Every member, in order.
template <class Enum>
inline constexpr auto allOf = [] {
    std::array<Enum, countOf<Enum>> members{};
    for (std::size_t i = 0; i < members.size(); ++i) members[i] = static_cast<Enum>(i);
    return members;
}();

template <class Enum>
constexpr std::size_t indexOf(Enum member) {
    return static_cast<std::size_t>(member);
}

/// One `T` for each member of a named enum.
template <class Enum, class T>
struct EnumArray {
    // Value-initialized, so numbers without an initializer start at 0.
    std::array<T, countOf<Enum>> items{};

    constexpr T& operator[](Enum member) { return items[indexOf(member)]; }
    constexpr const T& operator[](Enum member) const { return items[indexOf(member)]; }
    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }
    bool operator==(const EnumArray&) const = default;
};

template <class Enum>
inline constexpr auto namesOf = [] {
    EnumArray<Enum, std::string_view> names;
    std::string_view rest = enumeratorsOf(Enum{});
    for (std::string_view& name : names) {
        // Skips the separator left by the name before: ", Xp" becomes "Xp". Line breaks in the
        // list do no harm, as stringizing turns them into single spaces.
        rest.remove_prefix(rest.find_first_not_of(", "));
        // At the last name no comma is found, and substr takes all that remains. The views point
        // into a string literal and stay valid.
        name = rest.substr(0, rest.find(','));
        rest.remove_prefix(name.size());
    }
    return names;
}();

template <class Enum>
constexpr std::string_view nameOf(Enum member) {
    return namesOf<Enum>[member];
}

// The match is exact, case included; a text that names no member gives nullopt.
template <class Enum>
constexpr std::optional<Enum> named(std::string_view name) {
    for (const Enum member : allOf<Enum>) {
        if (nameOf(member) == name) return member;
    }
    return std::nullopt;
}

}  // namespace ew

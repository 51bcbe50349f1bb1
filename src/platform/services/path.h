#pragma once

#include <string>
#include <string_view>

namespace ew {

/// Not empty, at most 768 bytes of UTF-8, and without control characters or any of `/ . # $ [ ]`.
bool isLegalKey(std::string_view key);

/// A node of the database tree; by default its root. A path with an illegal key stays illegal, and every request
/// made with it is an error.
class Path {
public:
    Path() = default;
    /// Keys joined by "/". For paths that the program itself spells out.
    explicit Path(std::string_view keys) : Path(Path() / keys) {}

    Path operator/(std::string_view keys) const;
    /// Exactly one key, whatever it holds. For anything that comes from outside.
    Path child(std::string_view key) const;
    Path parent() const;

    bool legal() const { return legal_; }
    /// The keys joined by "/"; empty for the root.
    const std::string& text() const { return text_; }
    std::string_view lastKey() const;
    /// Whether `other` is this node or lies below it.
    bool contains(const Path& other) const;

    bool operator==(const Path&) const = default;

private:
    void append(std::string_view key);

    std::string text_;
    bool legal_ = true;
};

}  // namespace ew

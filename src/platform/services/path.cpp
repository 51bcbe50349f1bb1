/*
 * Joins keys into paths, takes them apart again and checks each key as it is added. An illegal key
 * still enters the text but clears `legal_`, which derived paths inherit by copying, so a path can
 * be built first and checked once.
 */
#include "platform/services/path.h"

#include <utf8cpp/utf8.h>

#include <algorithm>

namespace ew {

bool isLegalKey(std::string_view key) {
    constexpr std::size_t kLongest = 768;
    const auto forbidden = [](unsigned char c) {
        // As `unsigned char`, the bytes of multibyte UTF-8 characters do not fall below the space.
        return c < ' ' || c == 0x7f || c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']';
    };
    return !key.empty() && key.size() <= kLongest && std::ranges::none_of(key, forbidden) &&
           utf8::is_valid(key.begin(), key.end());
}

void Path::append(std::string_view key) {
    legal_ = legal_ && isLegalKey(key);
    if (!text_.empty()) text_ += '/';
    text_ += key;
}

Path Path::operator/(std::string_view keys) const {
    Path longer = *this;
    if (keys.empty()) return longer;
    // Empty keys are not skipped: `a//b` and `a/` become illegal paths.
    for (std::size_t slash; (slash = keys.find('/')) != std::string_view::npos; keys.remove_prefix(slash + 1)) {
        longer.append(keys.substr(0, slash));
    }
    longer.append(keys);
    return longer;
}

Path Path::child(std::string_view key) const {
    Path longer = *this;
    longer.append(key);
    return longer;
}

Path Path::parent() const {
    Path shorter = *this;
    const std::size_t slash = text_.rfind('/');
    shorter.text_.resize(slash == std::string::npos ? 0 : slash);
    return shorter;
}

std::string_view Path::lastKey() const {
    // With no slash, `npos + 1` wraps to 0 and the whole text is the key.
    return std::string_view(text_).substr(text_.rfind('/') + 1);
}

bool Path::contains(const Path& other) const {
    // The test for a slash keeps `a/b` from containing `a/bc`.
    return text_.empty() ||
           (other.text_.starts_with(text_) && (other.text_.size() == text_.size() || other.text_[text_.size()] == '/'));
}

}  // namespace ew

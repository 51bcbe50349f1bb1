#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/geometry.h"

namespace ew {

class Fonts;
class Painter;
struct Pen;

/// No text is drawn smaller than this.
inline constexpr float kSmallestText = 17;

struct TextStyle {
    float size = 24;
    Color color = kWhite;
    Color outline = kClear;
    /// 0 sets lines to the left, 0.5 centres them, 1 sets them to the right.
    float align = 0.5f;

    constexpr TextStyle sized(float newSize) const { return {newSize, color, outline, align}; }
    constexpr TextStyle colored(Color newColor) const { return {size, newColor, outline, align}; }
    constexpr TextStyle left() const { return {size, color, outline, 0}; }
    constexpr TextStyle right() const { return {size, color, outline, 1}; }
    friend constexpr bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A text as letters, each with the colour and size that a tag gave it.
struct RichText {
    struct Letter {
        char32_t code;
        std::optional<Color> color;
        std::optional<float> size;
    };

    std::vector<Letter> letters;

    /// Applies `<color=#rrggbb>`, `<color=yellow>` and `<size=20>` with their closing tags. Any other tag is text.
    static RichText fromMarkup(std::string_view text);
    /// Takes everything as text. Bytes that are not UTF-8 become replacement characters.
    static RichText fromPlain(std::string_view text);

    std::string text() const;
};

/// A text broken into lines.
class TextBlock {
public:
    TextBlock() = default;
    /// Breaks at line feeds, and where a line would pass `width`: at a blank if there is one. `shrink` scales the size.
    TextBlock(const RichText& text, const TextStyle& style, Fonts& fonts, float width, float shrink = 1);

    /// The largest setting that fits the box, down to the smallest size; beyond that it is cut, and ends in "…".
    static TextBlock fitted(const RichText& text, const TextStyle& style, Fonts& fonts, Vec2 box, bool wraps);

    Vec2 size() const { return size_; }
    bool cut() const { return cut_; }
    bool lacksGlyph() const { return lacksGlyph_; }

    /// Draws it centred on the height of `box`, each line by the style's alignment.
    void draw(Painter& painter, const Pen& pen, Fonts& fonts, const Rect& box) const;
    /// Where a caret behind the last letter stands.
    Rect caret(const Rect& box) const;

private:
    struct Glyph {
        char32_t code;
        Color color;
        float size;
        float advance;
    };

    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0;
        float textSize = 0;
    };

    void append(const Glyph& glyph, float width);
    void cutTo(Vec2 box, Fonts& fonts);
    void total();

    TextStyle style_;
    std::vector<Line> lines_;
    Vec2 size_;
    bool cut_ = false;
    bool lacksGlyph_ = false;
};

}  // namespace ew

/*
 * Turns a string into coloured, sized letters, breaks them into lines, and draws each letter as
 * its own sprite. Markup is decoded first; a letter without a tag has no colour or size of its own
 * and takes the block's style. Building a block wraps the letters to a width and then totals the
 * lines. Fitting builds one block after another at falling sizes, and cuts the text with dots only
 * at the smallest. Drawing and the caret use the totals, so these must be renewed whenever lines
 * change.
 */
#include "platform/engine/text.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/engine/fonts.h"
#include "platform/engine/painter.h"

namespace ew {
namespace {

// A line is this many times as high as its largest letter: size 50 takes 64.
constexpr float kLineHeight = 1.28f;
/// From the middle of a line down to its baseline, so that Korean syllables look centred.
constexpr float kBaseline = 0.35f;
/// Layout and setting add up the same widths in different orders.
constexpr float kSlack = 0.25f;
constexpr float kLargestText = 200;

std::optional<Color> parseColor(std::string_view value) {
    // Lighter than the pure colours, which cannot be read against the outline.
    constexpr std::pair<std::string_view, Color> kNamed[] = {
        {"yellow", rgb(0xffe14d)}, {"blue", rgb(0x6cb8ff)}, {"red", rgb(0xff5a5f)}, {"green", rgb(0x4fd672)},
        {"orange", rgb(0xffa63d)}, {"grey", rgb(0xa09ab3)}, {"white", kWhite},      {"black", kBlack}};
    for (const auto& [name, color] : kNamed) {
        if (value == name) return color;
    }
    std::uint32_t hex = 0;
    // The length is tested first, so that the reads below stay inside the value. Nine characters
    // are accepted, but the last two are not used.
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return std::nullopt;
    // All six digits must be read, or the value is refused.
    if (std::from_chars(&value[1], value.data() + 7, hex, 16).ptr != value.data() + 7) return std::nullopt;
    return rgb(hex);
}

std::optional<float> parseSize(std::string_view value) {
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a number: 12px is refused, while 500 is accepted and becomes 200.
    if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
    return std::clamp(static_cast<float>(size), kSmallestText, kLargestText);
}

/// The open tags of one kind.
template <class T>
struct TagStack {
    std::string_view name;
    std::optional<T> (*parse)(std::string_view);
    std::vector<T> open;

    // Tells whether the tag was understood, and opens or closes it if so. A closing tag with none
    // open, or a value that cannot be read, gives false, and the tag is then shown as text.
    bool take(std::string_view tag) {
        if (tag.starts_with('/') && tag.substr(1) == name && !open.empty()) {
            open.pop_back();
            return true;
        }
        if (!tag.starts_with(name) || !tag.substr(name.size()).starts_with('=')) return false;
        const std::optional<T> value = parse(tag.substr(name.size() + 1));
        if (value) open.push_back(*value);
        return value.has_value();
    }

    // The innermost open tag counts; closing it brings back the one around it.
    std::optional<T> top() const { return open.empty() ? std::nullopt : std::optional(open.back()); }
};

RichText decode(std::string_view source, bool markup) {
    std::string text;
    // Done first because the unchecked steps below need well-formed text.
    utf8::replace_invalid(source.begin(), source.end(), std::back_inserter(text));
    TagStack<Color> colors{"color", parseColor};
    TagStack<float> sizes{"size", parseSize};

    RichText rich;
    for (auto at = text.cbegin(); at != text.cend();) {
        // The end of the text stands for no tag: markup is off, this is another letter, or the
        // bracket is never closed.
        const auto close = markup && *at == '<' ? std::find(at, text.cend(), '>') : text.cend();
        if (close != text.cend() && (colors.take({at + 1, close}) || sizes.take({at + 1, close}))) {
            at = close + 1;
            continue;
        }
        // For a tag that was refused only the bracket is taken here, and the rest follows letter
        // by letter, so unknown tags appear as written.
        rich.letters.push_back({utf8::unchecked::next(at), colors.top(), sizes.top()});
    }
    return rich;
}

}  // namespace

RichText RichText::fromMarkup(std::string_view text) {
    return decode(text, true);
}

RichText RichText::fromPlain(std::string_view text) {
    return decode(text, false);
}

std::string RichText::text() const {
    std::string text;
    for (const Letter& letter : letters) utf8::unchecked::append(letter.code, std::back_inserter(text));
    return text;
}

// Starts with one empty line, so there is always a last line to append to. Tagged sizes shrink in
// proportion with the style's, but none goes below the smallest.
TextBlock::TextBlock(const RichText& text, const TextStyle& style, Fonts& fonts, float width, float shrink)
    : style_(style.sized(std::max(style.size * shrink, kSmallestText))), lines_(1) {
    for (const RichText::Letter& letter : text.letters) {
        if (letter.code == U'\n') lines_.emplace_back();
        // A line break has done its work above; it and other control characters get no glyph.
        if (letter.code < U' ') continue;
        const float size = std::max(letter.size.value_or(style.size) * shrink, kSmallestText);
        lacksGlyph_ = lacksGlyph_ || !fonts.has(letter.code);
        append({letter.code, letter.color.value_or(style.color), size, fonts.advance(letter.code) * size}, width);
    }
    // Wrapping takes glyphs off a line without lowering its width, so the widths are added up
    // anew.
    total();
}

// Breaks at the last blank and carries the word begun after it to the next line. With advances of
// 1 and a width of 4, the d of "ab cd" does not fit, so c moves down, the blank goes, and the
// lines are "ab" and "cd". A line takes its first glyph however wide it is, so each glyph finds a
// place.
void TextBlock::append(const Glyph& glyph, float width) {
    if (lines_.back().width + glyph.advance > width + kSlack && !lines_.back().glyphs.empty()) {
        std::vector<Glyph>& full = lines_.back().glyphs;
        const auto blank = std::ranges::find(full.rbegin(), full.rend(), U' ', &Glyph::code);
        Line next;
        // Without a blank in the line the word is broken right here. If the new glyph is itself a
        // blank, nothing moves down and the blank is dropped.
        if (glyph.code != U' ' && blank != full.rend()) {
            next.glyphs.assign(blank.base(), full.end());
            // The base of the reverse iterator is the place behind the blank, so one before it
            // removes the blank too.
            full.erase(blank.base() - 1, full.end());
        }
        for (const Glyph& moved : next.glyphs) next.width += moved.advance;
        lines_.push_back(std::move(next));
        if (glyph.code == U' ') return;
    }
    lines_.back().glyphs.push_back(glyph);
    lines_.back().width += glyph.advance;
}

void TextBlock::total() {
    size_ = {};
    for (Line& line : lines_) {
        line.width = 0;
        // An empty line is as high as the style's size; any other goes by its largest glyph, which
        // may be smaller.
        line.textSize = line.glyphs.empty() ? style_.size : 0;
        for (const Glyph& glyph : line.glyphs) {
            line.width += glyph.advance;
            line.textSize = std::max(line.textSize, glyph.size);
        }
        size_ = {std::max(size_.x, line.width), size_.y + line.textSize * kLineHeight};
    }
}

TextBlock TextBlock::fitted(const RichText& text, const TextStyle& style, Fonts& fonts, Vec2 box, bool wraps) {
    // Without wrapping, only line breaks in the text start a new line.
    const float width = wraps ? box.x : std::numeric_limits<float>::max();
    // Each try lays the text out anew, one size smaller. The size stops at the smallest, where the
    // block is returned whether or not it fits, so the loop ends.
    for (float size = style.size;; size = std::max(size - 1, kSmallestText)) {
        TextBlock block(text, style, fonts, width, size / style.size);
        // The space above the first line and below the last may lie outside the box.
        const Vec2 room{box.x + kSlack, box.y + (kLineHeight - 1) * size};
        // In a box 30 high, one line of size 25 is 32 high and still fits, as the room is 30 plus
        // 7.
        if (block.size_.x <= room.x && block.size_.y <= room.y) return block;
        if (size <= kSmallestText) {
            block.cutTo(room, fonts);
            return block;
        }
    }
}

void TextBlock::cutTo(Vec2 box, Fonts& fonts) {
    cut_ = true;
    const std::size_t all = lines_.size();
    // Lines go from the end until the rest fits, but one is kept even if it is too high.
    for (float height = size_.y; lines_.size() > 1 && height > box.y; lines_.pop_back()) {
        height -= lines_.back().textSize * kLineHeight;
    }
    const Glyph dots{U'…', style_.color, style_.size, fonts.advance(U'…') * style_.size};
    for (Line& line : lines_) {
        // Dots go on each line that is too wide, and on the last one if lines after it were
        // dropped.
        if (line.width <= box.x && (&line != &lines_.back() || lines_.size() == all)) continue;
        // If the dots alone are too wide, they still replace the whole line.
        for (; !line.glyphs.empty() && line.width + dots.advance > box.x; line.glyphs.pop_back()) {
            line.width -= line.glyphs.back().advance;
        }
        line.glyphs.push_back(dots);
    }
    total();
}

void TextBlock::draw(Painter& painter, const Pen& pen, Fonts& fonts, const Rect& box) const {
    // All outlines first, so that none bites into the letter before it.
    for (const bool outline : {true, false}) {
        if (outline && style_.outline.a == 0) continue;
        // Text higher than the box sticks out equally above and below.
        float top = box.y + (box.h - size_.y) / 2;
        for (const Line& line : lines_) {
            // An align of 0 puts the line at the left, 0.5 in the middle and 1 at the right.
            Vec2 at{box.x + (box.w - line.width) * style_.align, top + line.textSize * (kLineHeight / 2 + kBaseline)};
            for (const Glyph& glyph : line.glyphs) {
                const int pixels = painter.toPixels(glyph.size);
                const int edge = outline ? std::max(1, painter.toPixels(1.2f + glyph.size / 16)) : 0;
                // Sprites are made opaque and the letter's alpha is applied when drawing, so text
                // that fades keeps using the same sprites.
                const Color color = (outline ? style_.outline : glyph.color).withAlpha(1);
                const auto& sprite = painter.sprite(SpriteKey(static_cast<int>(glyph.code), pixels, edge, color),
                                                    [&] { return fonts.rasterise(glyph.code, pixels, edge, color); });
                painter.draw(pen, at, sprite, {255, 255, 255, glyph.color.a});
                at.x += glyph.advance;
            }
            top += line.textSize * kLineHeight;
        }
    }
}

// Stands just behind the last line and is centred on its height, taking that line to have the
// style's size. At size 50 the line is 64 high, and the caret leaves 7 above and below.
Rect TextBlock::caret(const Rect& box) const {
    const float width = lines_.empty() ? 0 : lines_.back().width;
    const float bottom = box.y + (box.h + size_.y) / 2;
    return {box.x + (box.w - width) * style_.align + width + 1, bottom - style_.size * (kLineHeight + 1) / 2, 2,
            style_.size};
}

}  // namespace ew

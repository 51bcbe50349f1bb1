/*
 * Measures and draws a text through a `TextBlock`. Measuring builds a passing block for the
 * offered width, while drawing and `collectTexts` share a cached one fitted to the final box. A
 * new text or style drops the cached block and asks for a new layout.
 */
#include "platform/engine/label.h"

#include <limits>

#include "platform/engine/stage.h"

namespace ew {

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    block_.reset();
    invalidateLayout();
}

void Label::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    block_.reset();
    invalidateLayout();
}

RichText Label::parsed() const {
    return plain ? RichText::fromPlain(text_) : RichText::fromMarkup(text_);
}

Vec2 Label::contentSize(float width) {
    const Vec2 size =
        TextBlock(parsed(), style_, stage()->fonts(), wraps ? width : std::numeric_limits<float>::max()).size();
    // Unwrapped text may be wider than the offer; `block` fits it to the room later.
    return {std::min(size.x, width), size.y};
}

const TextBlock& Label::block() {
    const Vec2 room = layout().padding.inside(box()).size();
    // The room is part of the cache's key, since a resized box needs another fit.
    if (!block_ || room != blockBox_) block_ = TextBlock::fitted(parsed(), style_, stage()->fonts(), room, wraps);
    blockBox_ = room;
    return *block_;
}

void Label::draw(Painter& painter, const Pen& pen) {
    Node::draw(painter, pen);
    if (!text_.empty()) block().draw(painter, pen, stage()->fonts(), layout().padding.inside(box()));
}

void Label::collectTexts(std::vector<ShownText>& texts) {
    if (!text_.empty()) texts.push_back({parsed().text(), (truncates || !block().cut()) && !block().lacksGlyph()});
}

}  // namespace ew

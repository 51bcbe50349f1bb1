#pragma once

#include <optional>
#include <string>

#include "platform/engine/node.h"
#include "platform/engine/text.h"

namespace ew {

/// A text. It wraps to its width and asks for the height that needs; in a box that is too small it shrinks.
class Label : public Node {
public:
    Label(std::string text, const TextStyle& style) : text_(std::move(text)), style_(style) {}

    /// Shows tags as they are typed. For whatever another player wrote.
    bool plain = false;
    /// Off, it shrinks instead of wrapping.
    bool wraps = true;
    /// Being cut short with "…" is intended, as in a preview.
    bool truncates = false;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setColor(Color color) { setStyle(style_.colored(color)); }

protected:
    Vec2 contentSize(float width) override;
    void draw(Painter& painter, const Pen& pen) override;
    void collectTexts(std::vector<ShownText>& texts) override;

private:
    RichText parsed() const;
    const TextBlock& block();

    std::string text_;
    TextStyle style_;
    std::optional<TextBlock> block_;
    Vec2 blockBox_;
};

}  // namespace ew

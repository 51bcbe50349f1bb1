#pragma once

#include <optional>
#include <string>

#include "platform/engine/art.h"
#include "platform/engine/node.h"

namespace ew {

/// A picture of `assets/art`, as large as fits its box. Without a size it asks for the picture's own.
class Image : public Node {
public:
    explicit Image(std::string picture = {}) : picture_(std::move(picture)) {}

    Color tint = kWhite;
    /// Above 0, the picture fills the box as a nine-slice with a border this wide.
    float slice = 0;
    std::optional<Shine> shine;

    const std::string& picture() const { return picture_; }
    /// An empty name shows nothing.
    void setPicture(std::string picture);

protected:
    Vec2 contentSize(float width) override;
    void draw(Painter& painter, const Pen& pen) override;

private:
    std::string picture_;
};

}  // namespace ew

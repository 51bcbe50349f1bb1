/*
 * Sizes a picture in proportion for the layout and draws it over the node's own drawing, either
 * whole or as a nine-slice.
 */
#include "platform/engine/image.h"

#include "platform/engine/stage.h"

namespace ew {

void Image::setPicture(std::string picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    invalidateLayout();
}

Vec2 Image::contentSize(float width) {
    const Vec2 own = picture_.empty() ? Vec2{} : stage()->art().size(picture_);
    // Keeps zero out of the divisions below.
    if (own.x <= 0 || own.y <= 0) return {};
    const Vec2 given = layout().size;
    if (given.x >= 0) return own * (given.x / own.x);
    if (given.y >= 0) return own * (given.y / own.y);
    // Shrinks to the width but never enlarges: 300 by 100 offered 150 becomes 150 by 50.
    return own * std::min(1.f, width / own.x);
}

void Image::draw(Painter& painter, const Pen& pen) {
    Node::draw(painter, pen);
    if (picture_.empty()) return;
    if (slice > 0) {
        stage()->art().drawSliced(painter, pen, picture_, box(), slice, tint);
    } else {
        stage()->art().draw(painter, pen, picture_, box(), tint, shine);
    }
}

}  // namespace ew

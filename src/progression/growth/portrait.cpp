#include "progression/growth/portrait.h"

#include "platform/engine/rig.h"
#include "platform/engine/skeleton.h"
#include "platform/engine/stage.h"

namespace ew {

Make<Node> portrait(const MonsterLook& look, float side) {
    // Fitted only when it is about to be seen, so that a closed pop-up reads no rig.
    auto figure = make<Rig>(std::string(look.rig)).watch([side](Rig& node) {
        const Skeleton* skeleton = node.stage()->art().rig(node.name());
        if (!skeleton) return;
        node.zoom = side / std::max(skeleton->size.x, skeleton->size.y);
        node.position = (skeleton->origin - skeleton->size / 2) * node.zoom;
    });
    if (!look.skin.empty()) figure->setSkins({std::string(look.skin)});
    figure->time = TimeBase::Real;
    return stack(std::move(figure)).size(side);
}

}  // namespace ew

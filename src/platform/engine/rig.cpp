/*
 * Chooses which animation a figure shows and at what time within it. The setters only record
 * parameters, and each draw works out the animation afresh from them and the stage's clock, so
 * nothing has to be advanced between frames.
 */
#include "platform/engine/rig.h"

#include <algorithm>

#include "platform/engine/painter.h"
#include "platform/engine/stage.h"

namespace ew {

Rig::Rig(std::string name, std::vector<std::string> skins) : name_(std::move(name)), skins_(std::move(skins)) {
    editLayout().size = {0, 0};
}

void Rig::setSkins(std::vector<std::string> skins) {
    skins_ = std::move(skins);
    // The next draw looks the outfit up again.
    outfit_ = nullptr;
}

void Rig::setBool(std::string_view parameter, bool value) {
    // Keeps each name in the list at most once.
    if (value == getBool(parameter)) return;
    if (value) {
        setBools_.emplace_back(parameter);
    } else {
        std::erase(setBools_, parameter);
    }
}

bool Rig::getBool(std::string_view parameter) const {
    return std::ranges::find(setBools_, parameter) != setBools_.end();
}

void Rig::setTrigger(std::string_view parameter) {
    trigger_ = parameter;
    triggeredAt_ = stage() ? stage()->time().now(time) : 0;
}

void Rig::draw(Painter& painter, const Pen& pen) {
    Node::draw(painter, pen);
    Skeleton* skeleton = stage()->art().rig(name_);
    if (!skeleton) return;
    if (!outfit_) outfit_ = &skeleton->outfit(skins_);
    const double now = stage()->time().now(time);
    if (!firstDrawnAt_) firstDrawnAt_ = now;

    const Skeleton::Animation* animation = skeleton->rest;
    for (const auto& [parameter, played] : skeleton->bools) {
        // No early exit: when several set bools match, the last in the skeleton's order wins.
        if (getBool(parameter)) animation = played;
    }
    // Loops follow the shared clock, while an animation that plays once counts from the figure's
    // first draw.
    double elapsed = animation->loops ? now + phase : now - *firstDrawnAt_;
    const auto triggered = skeleton->triggers.find(trigger_);
    // A trigger is never cleared but runs out: set at 10 with a length of 0.5, it shows at 10.4
    // and no longer at 10.5.
    if (triggered != skeleton->triggers.end() && now - triggeredAt_ < triggered->second->seconds) {
        animation = triggered->second;
        elapsed = now - triggeredAt_;
    }
    skeleton->draw(painter, pen.moved(box().centre()),
                   {outfit_, animation, animation->frameAt(elapsed), zoom, mirrored, glowing});
}

}  // namespace ew

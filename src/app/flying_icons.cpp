/*
 * Moves a picture between two canvas points as a routine of this layer, then removes it and calls
 * back.
 */
#include "app/flying_icons.h"

#include "platform/engine/make.h"

namespace ew {

FlyingIcons::FlyingIcons(Scheduler& time) : routines_(time) {
    editLayout() = {.size = {0, 0}, .anchor = anchor::topLeft};
}

void FlyingIcons::fly(const Flight& flight, std::function<void()> arrived) {
    Node& icon = add(image(flight.picture).size(flight.size));
    icon.position = flight.from;
    // Copies both points, because `flight` is only a reference and the animation runs on after
    // this call has returned.
    const auto move = [&icon, from = flight.from, to = flight.to](float t) { icon.position = mix(from, to, t); };
    const auto land = [&icon, arrived = std::move(arrived)] {
        icon.destroy();
        if (arrived) arrived();
    };
    routines_.start(
        animate(routines_.scheduler(), {flight.seconds, flight.delay, flight.ease, flight.time, move, land}));
}

}  // namespace ew

/*
 * Lays out the title scene and leaves its touch area, status line and progress bar in public
 * pointers for the owner to drive. The bar starts hidden, and nothing here shows it. The touch
 * itself goes to the action given to the constructor.
 */
#include "app/startup/loading_screen.h"

#include "platform/engine/effects.h"
#include "platform/engine/install.h"
#include "platform/engine/rig.h"
#include "platform/engine/stage.h"
#include "record/catalogue.h"

namespace ew {
namespace {

Make<Rig> hero(std::string rig, std::vector<std::string> skins, Vec2 at) {
    return make<Rig>(std::move(rig), std::move(skins)).at(anchor::topLeft, at).with([](Rig& figure) {
        figure.zoom = 1.7f;
    });
}

void bob(Node& node) {
    // Swings 6 units either way, once in about 3.1 s. At 0.785 s the sine is 1 and the offset is
    // 6. Real time drives it, not game time.
    node.position.y = 6 * static_cast<float>(std::sin(node.stage()->time().realTime() * 2));
}

}  // namespace

LoadingScreen::LoadingScreen(Action touchToStart) {
    add(image("ui/loading"));
    add(make<Particles>(
            ParticleStyle{.picture = "effects/ember", .size = 18, .life = 6, .speed = 190, .spread = 70, .rate = 7})
            .at(anchor::bottom))
        .play();
    add(image("ui/title").at(anchor::top, {0, 130}).watch(bob));
    add(hero("Character", {std::string(kBaseSkin), WeaponSkinName(WeaponCode::uniqueStaff)}, {400, 915}));
    add(hero("Dragon", {}, {205, 660}));

    add(column(10, label("", theme::onField.sized(22)).plain().into(statustext),
               make<ProgressBar>(theme::gold, 30).width(560).hidden().into(slider))
            .width(680)
            .at(anchor::bottom, {0, -110}));
    add(caption("ver " + std::string(applicationVersion()), 18).at(anchor::bottomRight, {-16, -12}));

    // A touch anywhere starts the game; the plate is only where to aim.
    auto plate = stack(caption("터치해서 시작", 34)).background(theme::spend).padding({0, 0, 0, 6}).size(380, 92);
    // Named before the plate goes into the tap area, for the two handlers below.
    Node& dipping = *plate;
    add(tapArea("LoadingManager::TouchToStart", std::move(touchToStart))
            .add(plate.at(anchor::bottom, {0, -130}).watch(bob))
            .into(TouchToStartGO));
    // The touch area is not to shrink as a whole; the handlers scale only the plate, to 94% while
    // it is held.
    TouchToStartGO->dips = false;
    TouchToStartGO->onDown = [&dipping] { dipping.scale = {0.94f, 0.94f}; };
    TouchToStartGO->onUp = [&dipping] { dipping.scale = {1, 1}; };
}

}  // namespace ew

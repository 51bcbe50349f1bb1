/*
 * Builds the common pop-up frame and the variant that the main menu toggles. A pop-up stays among
 * its siblings and is switched by visibility: show() raises it and starts the opening tween, and
 * hide() also ends its routines. A watcher compares it with its siblings to set whether it is
 * eclipsed. A menu pop-up hands its close operation to the shared manager, through which opening
 * one closes the rest.
 */
#include "app/kit/pop_up.h"

#include "app/pop_up_manager.h"

namespace ew {

PopUp::PopUp(Scheduler& time, const Frame& frame) : routines_(time), tweens_(time) {
    // The room between the two bars lies a little above the middle of the canvas.
    constexpr Vec2 kLift{0, -36};
    background = theme::backdrop;
    solid = true;
    setOrder(frame.order);
    setVisible(false);

    // The overlay is the body's first child, ahead of the contents added later, and its order of 1
    // keeps it above them. Destroying all the body's children would leave `Loading` dangling.
    add(stack(column(12, loadingOverlay().into(Loading)).margin({22, 48, 22, 22}).into(body_),
              caption(frame.title, 30)
                  .background(theme::plate)
                  .padding(24, 0)
                  .size(std::min(400.f, frame.size.x - 180), 66)
                  .at(anchor::top, {0, -30})
                  .into(title_))
            .background(theme::panel)
            .size(frame.size.x, frame.size.y)
            .at(anchor::centre, kLift)
            .into(panel_));
    if (frame.close) {
        closeButton_ = &panel_->add(
            iconButton(frame.closeName, "icons/close", theme::danger, frame.close).at(anchor::topRight, {6, -24}));
    }
    tweens_.add("open", {.seconds = 0.2f, .ease = Ease::OutBack, .apply = [this](float t) {
                             panel_->scale = Vec2{1, 1} * mix(0.88f, 1.f, t);
                         }});
    watch([this] { eclipsed = isOpen() && liesUnderAnother(); });
}

// Among siblings of equal order the later child lies above, so `>=` applies only once this one has
// been passed; a higher order counts anywhere. Menu pop-ups (1002) are below `layer::popUp` (1004)
// and leave at the first test.
bool PopUp::liesUnderAnother() const {
    if (order() < layer::popUp) return false;
    bool later = false;
    for (const auto& sibling : parent()->children()) {
        const bool above = later ? sibling->order() >= order() : sibling->order() > order();
        if (above && sibling->visible() && dynamic_cast<const PopUp*>(sibling.get())) return true;
        later = later || sibling.get() == this;
    }
    return false;
}

void PopUp::show(bool springs) {
    raise();
    if (isOpen()) return;
    setVisible(true);
    if (springs) tweens_.restart("open");
}

void PopUp::hide() {
    setVisible(false);
    Loading->setVisible(false);
    routines_.stopAll();
}

MenuPopUp::MenuPopUp(SceneContext& context, std::string_view title, std::string_view closeName, const Action& close)
    : PopUp(context.time, {title, closeName, close, {692, kTall}, layer::menuPopUp}), context_(context) {
    context.popUps.addMenuPopUp(close);
}

bool MenuPopUp::toggleOpen() {
    // Read before the closing, which runs this pop-up's own close operation too. The bars are
    // raised only afterwards, because closeMenu() lowers them.
    const bool wasOpen = isOpen();
    context_.popUps.AllClosePopUps();
    if (wasOpen) return false;
    context_.popUps.highChat();
    show();
    return true;
}

void MenuPopUp::closeMenu() {
    context_.popUps.lowChat();
    hide();
}

}  // namespace ew

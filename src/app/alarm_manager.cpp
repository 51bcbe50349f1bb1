#include "app/alarm_manager.h"

#include "app/hud.h"
#include "app/kit/widgets.h"

namespace ew {
namespace {

/// Just above the main menu, and growing upwards with its text: every pop-up has its title at its top, where an alert
/// would hide it.
constexpr float kAboveTheMenu = Hud::kMenuHeight + 8;

}  // namespace

AlarmManager::AlarmManager(Scheduler& time) : tweens_(time) {
    setOrder(layer::toast);
    BoxStyle look = theme::plate;
    look.outline = theme::gold;
    look.outlineWidth = 3;
    add(column(2, label("", theme::onField.colored(theme::gold)).into(title_),
               label("", theme::onBar.sized(21)).into(sub_))
            .background(look)
            .padding(20, 12)
            .width(540)
            .at(anchor::bottom, {0, -kAboveTheMenu})
            .hidden()
            .into(panel_));

    tweens_.add("alert", {.seconds = 0.18f, .ease = Ease::OutBack, .apply = [this](float t) {
                              panel_->position.y = 24 * (1 - t);
                          }});
    tweens_.add("alert", {.seconds = 0.25f,
                          .delay = 2,
                          .apply = [this](float t) { panel_->opacity = 1 - t; },
                          .onComplete = [this] { panel_->setVisible(false); }});
}

void AlarmManager::Alarm(std::string title, std::string sub) {
    shown(title, sub);
    panel_->setVisible(true);
    title_->setText(std::move(title));
    sub_->setText(std::move(sub));
    tweens_.restart("alert");
}

}  // namespace ew

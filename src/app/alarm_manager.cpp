#include "app/alarm_manager.h"

#include <algorithm>

#include "app/hud.h"
#include "app/kit/widgets.h"

namespace ew {
namespace {

/// Just above the main menu, and growing upwards with its text: every pop-up has its title at its top, where an alert
/// would hide it.
constexpr float kAboveTheMenu = Hud::kMenuHeight + 8;
constexpr float kMessageSize = 21;
/// Four lines of the message. A longer one shrinks, and so the band never grows up to a title.
constexpr float kMessageHeight = 4 * kMessageSize * 1.3f;
constexpr float kOpening = 0.16f;
constexpr float kStaying = 2;
constexpr float kFading = 0.12f;
constexpr float kFolding = 0.14f;

/// A text that asks for no more than `kMessageHeight`, and shrinks into it.
class Message : public Label {
public:
    using Label::Label;

protected:
    Vec2 contentSize(float width) override {
        const Vec2 wanted = Label::contentSize(width);
        return {wanted.x, std::min(wanted.y, kMessageHeight)};
    }
};

}  // namespace

AlarmManager::AlarmManager(Scheduler& time) : tweens_(time) {
    setOrder(layer::toast);
    BoxStyle look = theme::plate;
    look.outline = theme::gold;
    look.outlineWidth = 3;
    add(column(2, label("", theme::onField.colored(theme::gold)).oneLine().into(title_),
               make<Message>("", theme::onBar.sized(kMessageSize)).into(sub_))
            .background(look)
            .padding(20, 12)
            .width(540)
            .at(anchor::bottom, {0, -kAboveTheMenu})
            .hidden()
            .into(panel_));

    // The band only ever shrinks about its centre, inside the place where it rests, so that it covers neither the menu
    // nor a title on its way. It never fades, so that nothing behind it reads through its text: the text fades on it,
    // and then it folds shut.
    const auto open = [this](float t) { panel_->scale = Vec2{0.9f, 0.6f} + Vec2{0.1f, 0.4f} * t; };
    const auto fade = [this](float t) { title_->opacity = sub_->opacity = 1 - t; };
    const auto fold = [this](float t) { panel_->scale = {1 - 0.1f * t, 1 - t}; };
    tweens_.add("alert", {.seconds = kOpening, .apply = open});
    tweens_.add("alert", {.seconds = kFading, .delay = kStaying, .apply = fade});
    const auto gone = [this] { panel_->setVisible(false); };
    tweens_.add(
        "alert",
        {.seconds = kFolding, .delay = kStaying + kFading, .ease = Ease::InQuad, .apply = fold, .onComplete = gone});
}

void AlarmManager::Alarm(std::string title, std::string sub) {
    shown(title, sub);
    panel_->setVisible(true);
    title_->setText(std::move(title));
    sub_->setText(std::move(sub));
    tweens_.restart("alert");
}

}  // namespace ew

/*
 * Shows the power-save screen and switches the game into and out of its saving state. Opening
 * lowers the frame rate, announces through `covering` that the game is hidden, and starts a
 * routine that refreshes the clock and battery texts. Closing undoes all three.
 */
#include "app/offline_mode_pop_up.h"

#include <fmt/core.h>

#include "app/kit/widgets.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "record/numbers.h"

namespace ew {

OfflineModePopUp::OfflineModePopUp(Context& context) : context_(context), routines_(context.time) {
    constexpr TextStyle kClock{130, theme::lilac};
    constexpr TextStyle kDim{26, rgb(0x8f84b8)};
    background = BoxStyle{kBlack, kBlack};
    solid = true;
    setOrder(layer::powerSave);
    setVisible(false);
    add(column(26, image("ui/moon").size(200),
               row(8, label("", kClock).into(TimeSi), label(":", kClock), label("", kClock).into(TimeBun)).centred(),
               amount("icons/battery", label("", kDim).into(Batteryz), 48).centred(),
               label("절전 모드에서도 사냥은 계속됩니다", kDim),
               button("OfflineModePopUp::CloseOfflineModePopUp", "절전 해제", theme::quiet,
                      [this] { CloseOfflineModePopUp(); })
                   .size(280, 80)
                   .margin({0, 90, 0, 0}))
            .centred());
}

// The early return keeps a second call from starting a second refresh loop.
void OfflineModePopUp::OpenOfflineModePopUp() {
    if (visible()) return;
    setVisible(true);
    context_.time.targetFrameRate = 10;
    covering(true);
    routines_.start(refreshWhileShown());
}

// The refresh loop has no end of its own; without stopAll() it would run on unseen, and each
// opening would add another.
void OfflineModePopUp::CloseOfflineModePopUp() {
    setVisible(false);
    context_.time.targetFrameRate = 60;
    covering(false);
    routines_.stopAll();
}

// Refreshes before it waits, so the texts do not stay empty for the first ten seconds. The minute
// shown can be about ten seconds late.
Routine OfflineModePopUp::refreshWhileShown() {
    while (true) {
        PowerSave();
        co_await seconds(10);
    }
}

void OfflineModePopUp::PowerSave() {
    const DateTime now = context_.services.clock.localTime();
    const std::optional<float> battery = context_.services.device.batteryLevel();
    TimeSi->setText(fmt::format("{:02}", now.hour()));
    TimeBun->setText(fmt::format("{:02}", now.minute()));
    Batteryz->setText(battery ? generalText(*battery * 100) + "%" : "-");
}

}  // namespace ew

#include "game/window_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/kit/widgets.h"
#include "game/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/window.h"
#include "platform/hosted/platform.h"
#include "platform/services/device.h"

namespace ew {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::seconds kTimeToRead{4};
constexpr std::chrono::seconds kStillPictureLife{1};
/// Each of the loading's sixty requests waits for the next update, which at one a picture would add up to a second.
constexpr int kUpdatesWhileLoading = 4;
/// No game time is lost at a low rate, and waking up is most of what a hidden window costs.
constexpr int kHiddenFrameRate = 10;

/// Goes by itself, since nobody may be there to dismiss it.
void showLostProgress(Stage& stage, Window& window, const Failure& why) {
    constexpr int kFramesPerSecond = 10;
    const auto text = [&why] {
        switch (why.cause) {
            case Failure::Cause::Superseded:
                return "다른 기기에서 이 계정으로 플레이하고 있어\n이 기기의 마지막 진행 상황은 저장되지 않았습니다.";
            case Failure::Cause::Suspended:
                return "정지된 계정이어서\n마지막 진행 상황은 저장되지 않았습니다.\n자세한 사항은 고객센터로 "
                       "문의해주세요.";
            default: return "마지막 진행 상황을 저장하지 못했습니다.\n저장 공간과 서버 연결을 확인해 주세요.";
        }
    }();
    Node& notice = stage.root().add(stack(column(16, label("저장 실패!", theme::heading), label(text, theme::body))
                                              .padding(32, 40)
                                              .width(600)
                                              .background(theme::panel)
                                              .at(anchor::centre))
                                        .background(theme::backdrop));
    notice.solid = true;
    notice.setOrder(layer::toast + 1);

    FramePacer pacer;
    // The second click on the close button, made while the game was waiting, must not take the notice away.
    window.pump(stage);
    for (const auto end = SteadyClock::now() + kTimeToRead; SteadyClock::now() < end && window.pump(stage);) {
        window.draw(stage);
        pacer.waitForFrame(kFramesPerSecond);
    }
}

}  // namespace

double FramePacer::waitForFrame(int framesPerSecond) {
    due_ = std::max(due_ + SteadyClock::duration(std::chrono::seconds{1}) / framesPerSecond, SteadyClock::now());
    std::this_thread::sleep_until(due_);
    const SteadyClock::time_point before = std::exchange(last_, SteadyClock::now());
    return std::chrono::duration<double>(last_ - before).count();
}

bool WindowLoop::frame() {
    const int updates = application_.loading() ? kUpdatesWhileLoading : 1;
    const int frameRate = window_.hidden() ? kHiddenFrameRate : application_.time().targetFrameRate;
    for (int i = 0; i < updates && !application_.quitRequested(); ++i) {
        const double elapsed = pacer_.waitForFrame(frameRate * updates);
        if (!window_.pump(application_.stage())) return false;
        application_.frame(elapsed);
        platform_.endFrame();
    }
    if (needsPicture()) {
        window_.draw(application_.stage());
        drawnAt_ = SteadyClock::now();
    }
    return !application_.quitRequested();
}

bool WindowLoop::needsPicture() const {
    if (window_.hidden()) return false;
    return !application_.savingPower() || window_.stirred() || SteadyClock::now() - drawnAt_ >= kStillPictureLife;
}

Result<> playInWindow(Platform& platform) {
    const Result<std::unique_ptr<Window>> window = Window::open("엠버완드", "icons/app");
    if (!window) return window.failure();
    Audio audio(Audio::Output::Device);
    Application application(platform.services(), audio, platform.services().device.entropy());

    WindowLoop loop(application, platform, **window);
    while (loop.frame()) {
    }

    const Result<> stored = application.close(platform);
    if (stored) return stored;
    showLostProgress(application.stage(), **window, stored.failure());
    return Failure{"the latest progress could not be stored: " + stored.error()};
}

}  // namespace ew

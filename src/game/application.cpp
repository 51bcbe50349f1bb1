#include "game/application.h"

#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/hosted/platform.h"

namespace ew {

Application::Application(Services& services, Audio& audio, std::uint64_t seed)
    : random_(seed), game_(std::make_unique<GameManager>(services, stage_, random_, audio)) {
    game_->context.alarm.shown.connect(
        [this](const std::string& title, const std::string& text) { alerted(title, text); });
}

Application::~Application() = default;

void Application::frame(double realSeconds) {
    time_.advance(realSeconds);
    stage_.endFrame();
}

bool Application::loading() const {
    return game_->scene() == nullptr;
}

bool Application::savingPower() const {
    return !loading() && game_->scene()->powerSave.visible();
}

bool Application::quitRequested() const {
    return game_->quitting();
}

Result<> Application::close(Platform& platform) {
    game_->close();
    Result<> stored = platform.flush();
    // Saves leave the daily reset's keys alone until it is answered, and the answer may have come only now.
    if (stored && game_->saver().storeAnsweredDailyReset()) stored = platform.flush();
    // A suspended account's writes are refused: that, not the disk or the line, is why nothing was kept.
    if (!stored && stored.failure().cause == Failure::Cause::Refused && game_->context.run.isUserBan) {
        return Failure{stored.error(), Failure::Cause::Suspended};
    }
    return stored;
}

}  // namespace ew

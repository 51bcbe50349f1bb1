#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/random.h"
#include "platform/engine/result.h"
#include "platform/engine/signal.h"
#include "platform/engine/stage.h"

namespace ew {

class Audio;
class GameManager;
class Platform;
struct Services;

/// The whole game, from its loading screen on, without the loop that runs it. The window's loop and the driver each
/// give it input through `stage()`, call `frame`, end the platform's frame, and draw `stage()` if they wish.
class Application {
public:
    Application(Services& services, Audio& audio, std::uint64_t seed);
    ~Application();

    /// Lets that much real time pass. `time().targetFrameRate` says how often the game wants this.
    void frame(double realSeconds);
    /// The game scene is not there yet.
    bool loading() const;
    bool savingPower() const;
    /// The game wants to end, and has saved if it meant to.
    bool quitRequested() const;
    /// The player ends the game: saves once if the game scene has started, unless the game is quitting by itself, and
    /// waits for what is pending to be stored. Fails when some of it is not.
    Result<> close(Platform& platform);

    Scheduler& time() { return time_; }
    Stage& stage() { return stage_; }
    GameManager& game() { return *game_; }

    /// The title and text of each alert.
    Signal<const std::string&, const std::string&> alerted;

private:
    Scheduler time_;
    Stage stage_{time_};
    Random random_;
    std::unique_ptr<GameManager> game_;
};

}  // namespace ew

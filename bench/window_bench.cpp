// The game as the player runs it: the real loop, clock and storage threads. Unless SDL_VIDEODRIVER and SDL_AUDIODRIVER
// name others, the window is drawn in memory by the software renderer, and the music is mixed for no speaker.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/application.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "game/window_loop.h"
#include "platform/engine/window.h"
#include "scenes.h"

namespace ew {
namespace {

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class T>
T opened(Result<T> result) {
    if (!result) throw std::runtime_error(result.error());
    return std::move(*result);
}

/// A registered player's game at its loading screen, in a new data folder: no bundle is cached yet.
class WindowedGame {
public:
    explicit WindowedGame(const RecordKeys& keys) : platform_(platformWith(keys)) {}

    /// Gives the seconds from the touch until the game scene's first frame is drawn.
    double start() {
        Stage& stage = application_.stage();
        play(0.1);
        const double touched = wallSeconds();
        stage.pointerDown(kCanvas / 2);
        stage.pointerUp(kCanvas / 2);
        while (!game().scene()) {
            if (!loop_.frame() || wallSeconds() - touched > 30) throw std::runtime_error("the game did not start");
        }
        return wallSeconds() - touched;
    }

    void play(double seconds) {
        for (const double end = wallSeconds() + seconds; wallSeconds() < end;) loop_.frame();
    }

    GameManager& game() { return application_.game(); }

private:
    std::unique_ptr<Platform> platformWith(const RecordKeys& keys) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Player player(ground_.folder.path());
        player.registerPlayer();
        player.store(keys);
        return opened(Platform::open(player.options.platform));
    }

    PlayGround ground_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Window> window_ = opened(Window::open("", "weapons/legendWand"));
    Audio audio_{Audio::Output::Device};
    Application application_{platform_->services(), audio_, 1};
    WindowLoop loop_{application_, *platform_, *window_};
};

/// `Window` keeps its SDL handle to itself, and ids count up from 1.
SDL_Window* openWindow() {
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    throw std::runtime_error("no window is open");
}

void TouchToGameScene(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(WindowedGame({}).start());
}
BENCHMARK(TouchToGameScene)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// What all threads together take of one core at speed 1, and whether the hunt goes on.
void Idling(benchmark::State& state, void (*leave)(GameScene&)) {
    constexpr double kSeconds = 15;
    WindowedGame windowed(massacre());
    windowed.start();
    SDL_SetWindowSize(openWindow(), static_cast<int>(kCanvas.x), static_cast<int>(kCanvas.y));
    leave(*windowed.game().scene());
    windowed.play(1);

    for (auto _ : state) {
        const int killsBefore = killsOf(windowed.game().record);
        const double before = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        windowed.play(kSeconds);
        state.counters["percent_of_a_core"] = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before) / kSeconds * 100;
        state.counters["kills_a_second"] = (killsOf(windowed.game().record) - killsBefore) / kSeconds;
    }
}

void savePower(GameScene& scene) {
    scene.powerSave.OpenOfflineModePopUp();
}

void hideTheWindow(GameScene&) {
    SDL_HideWindow(openWindow());
}

BENCHMARK_CAPTURE(Idling, PowerSave, savePower)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Idling, HiddenWindow, hideTheWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ew

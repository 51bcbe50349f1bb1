#pragma once

#include <chrono>

#include "platform/engine/result.h"

namespace ew {

class Application;
class Platform;
class Window;

class FramePacer {
public:
    /// Sleeps until the next frame is due, and gives the seconds since the last. A late frame is not made up for with
    /// early ones.
    double waitForFrame(int framesPerSecond);

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point due_ = last_;
};

/// The game's frames in real time. A hidden window is not drawn, and the game plays on.
class WindowLoop {
public:
    WindowLoop(Application& application, Platform& platform, Window& window)
        : application_(application), platform_(platform), window_(window) {}

    /// Waits for the next frame and plays it. False once the window was closed or the game has quit.
    bool frame();

private:
    /// Power save's screen stands still, so it is drawn only after an event and once a second.
    bool needsPicture() const;

    Application& application_;
    Platform& platform_;
    Window& window_;
    FramePacer pacer_;
    std::chrono::steady_clock::time_point drawnAt_;
};

/// Runs the game in real time until it quits or is closed, and waits for its last commits. Fails when there is no
/// display, and when progress could not be stored, which the window has then told the player.
Result<> playInWindow(Platform& platform);

}  // namespace ew

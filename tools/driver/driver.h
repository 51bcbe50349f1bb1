#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/observed_services.h"
#include "platform/engine/audio.h"
#include "platform/engine/geometry.h"
#include "platform/services/clock.h"

namespace ew {

class Application;
class Control;
class Offscreen;

struct DriverOptions {
    /// Its clock is replaced by the driver's.
    PlatformOptions platform;
    std::uint64_t seed = 1;
    /// The Seoul time at the start. Left out, it is the present.
    std::optional<DateTime> clock;
};

struct PlacedControl {
    std::string name;
    Rect rect;
};

/// Title and text.
using Alert = std::pair<std::string, std::string>;

enum class Fault { Database, Http, Chat, Time };

/// The whole game with no window, no sound and a virtual clock. Time passes only in `wait`, `tap` and `hold`. Every
/// request is answered by the next frame, and a frame's writes are stored before the command returns.
///
/// A control is named after its operation, "GachaPopUp::btn1(30)"; the class may be left out where the rest names one
/// reachable control. Dropping the driver without `close` is to the game what a crash between two frames would be.
class Driver {
public:
    static Result<std::unique_ptr<Driver>> open(const DriverOptions& options);
    ~Driver();

    /// Starts the application at its loading screen.
    Result<> launch();
    /// Real seconds, in frames of the game's target rate. It ends early when the game quits.
    Result<> wait(double seconds);
    Result<> tap(std::string_view control) { return hold(0, control); }
    /// Pointer down, that long a wait, pointer up, and one frame.
    Result<> hold(double seconds, std::string_view control);
    /// Replaces the field's text.
    Result<> type(std::string_view field, std::string_view text);
    /// As a player closes the window. Fails when the last commits cannot be stored.
    Result<> close();

    // What is on the screen: before `launch`, nothing.
    std::vector<PlacedControl> controls();
    bool reaches(std::string_view control) { return find(control).ok(); }
    std::vector<std::string> texts();
    std::vector<std::string> overflows();
    Result<> shot(const std::filesystem::path& png);

    // Since the last call.
    std::vector<Alert> alerts() { return std::exchange(alerts_, {}); }
    std::vector<std::string> reports() { return observed_.takeReports(); }

    // On a connection of their own, which no fault and no duplicate login touches.
    Result<Snapshot> get(std::string_view path);
    Result<> set(std::string_view path, const Snapshot& value);

    void setClock(DateTime seoulTime) { clock_.setSeoulTime(seoulTime); }
    void setFault(Fault fault, bool on);

    /// The game was closed, or has quit by itself.
    bool ended() const { return ended_; }
    const Clock& clock() const { return clock_; }
    ObservedServices& observed() { return observed_; }
    Platform& platform() { return *platform_; }
    /// Null before `launch`. It can still be looked at when the game has ended.
    Application* application() { return application_.get(); }

private:
    explicit Driver(const DriverOptions& options);

    Result<> running() const;
    Result<Control*> find(std::string_view name);
    void frame(double seconds);
    void passTime(double seconds);
    Result<> endIfQuitting();
    Result<Database*> consoleDatabase();

    std::uint64_t seed_;
    ManualClock clock_;
    /// What the frames so far have lasted beyond the clock's whole ticks.
    std::chrono::duration<double> belowATick_{};
    ObservedServices observed_;
    std::vector<Alert> alerts_;
    bool ended_ = false;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<World> console_;
    Audio audio_{Audio::Output::Silent};
    std::unique_ptr<Application> application_;
    std::unique_ptr<Offscreen> screen_;
};

}  // namespace ew

/*
 * Plays the game on a virtual clock and presses its controls by name. Opening a driver puts its
 * clock and fault switches into the platform, and launching builds the application on that
 * platform. Waiting and holding then cut time into frames: each moves the clock, lets the
 * application act and settles the platform. When the game asks to quit, the command that ran the
 * frames also closes it. The application object is kept after that, so the screen can still be
 * read.
 */
#include "driver/driver.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "console.h"
#include "game/application.h"
#include "platform/engine/controls.h"
#include "platform/engine/window.h"
#include "platform/hosted/open_world.h"

namespace ew {
namespace {

/// Less than this is what rounding left of a wait, and not worth a frame.
constexpr double kShortestFrame = 1e-5;

// The search for "::" stops at the first "(", so that one among the arguments is not taken for the
// end of the class. "GachaPopUp::btn1(30)" answers to itself and to "btn1(30)", but not to "btn1".
bool answersTo(const Control& control, std::string_view name) {
    const std::string_view full = control.name;
    const std::size_t colons = full.substr(0, full.find('(')).find("::");
    return full == name || (colons != std::string_view::npos && full.substr(colons + 2) == name);
}

// Meant for a name that has just proved unreachable, which is why an enabled control that is shown
// counts as covered. If several answer to the name, the last one decides.
Failure whyUnreachable(Stage& stage, std::string_view name) {
    std::string_view reason = "hidden, or there is no such control";
    for (const Control* control : stage.shownControls()) {
        if (answersTo(*control, name)) reason = control->enabled ? "covered" : "disabled";
    }
    return {fmt::format("{} is {}", name, reason)};
}

Result<> checkDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return Failure{"the seconds must be 0 or more"};
    return Done{};
}

}  // namespace

Driver::Driver(const DriverOptions& options)
    : seed_(options.seed), clock_(options.clock.value_or(SystemClock().seoulTime())) {}

// Defined here because the header only declares Application and Offscreen, and their unique_ptrs
// need the complete types to delete them. Members go in reverse order: the application before the
// platform, and the platform before the clock and the observer it refers to.
Driver::~Driver() = default;

Result<std::unique_ptr<Driver>> Driver::open(const DriverOptions& options) {
    // On the heap from the start: the platform is given references to clock_ and observed_, so the
    // driver must not move afterwards.
    std::unique_ptr<Driver> driver(new Driver(options));
    PlatformOptions observed = driver->observed_.injectedInto(options.platform);
    observed.clock = &driver->clock_;
    Result<std::unique_ptr<Platform>> platform = Platform::open(observed);
    if (!platform) return platform.failure();
    driver->platform_ = std::move(*platform);
    return driver;
}

Result<> Driver::launch() {
    if (application_ || ended_) return Failure{"the game is launched only once"};
    application_ = std::make_unique<Application>(platform_->services(), audio_, seed_);
    application_->alerted.connect(
        [this](const std::string& title, const std::string& text) { alerts_.emplace_back(title, text); });
    platform_->settle();
    return Done{};
}

Result<> Driver::running() const {
    if (ended_) return Failure{"the game has ended"};
    if (!application_) return Failure{"the game is not launched"};
    return Done{};
}

void Driver::frame(double seconds) {
    belowATick_ += std::chrono::duration<double>(seconds);
    // Rounding each frame by itself would let the clock drift away from the sum of the frames. The
    // remainder is carried over instead; it can be negative, as this rounds to the nearest tick,
    // and the next frame then makes up for it.
    const auto ticks = std::chrono::round<DateTime::Ticks>(belowATick_);
    belowATick_ -= ticks;
    clock_.advance(ticks);
    application_->frame(seconds);
    platform_->settle();
}

void Driver::passTime(double seconds) {
    while (seconds >= kShortestFrame && !application_->quitRequested()) {
        // The rate is read anew for each frame, since the game may change it. At 60 frames a
        // second, 0.04 s becomes two frames of 1/60 s and a last one of about 0.0067 s.
        const double length = std::min(seconds, 1.0 / application_->time().targetFrameRate);
        frame(length);
        seconds -= length;
    }
}

Result<> Driver::endIfQuitting() {
    return application_->quitRequested() ? close() : Done{};
}

Result<> Driver::wait(double seconds) {
    // The first failure in this order is returned. Passing time uses the application, so it must
    // not start before both checks have passed.
    for (const Result<>& check : {running(), checkDuration(seconds)}) {
        if (!check) return check;
    }
    passTime(seconds);
    return endIfQuitting();
}

Result<Control*> Driver::find(std::string_view name) {
    if (const Result<> check = running(); !check) return check.failure();
    Control* found = nullptr;
    for (const Stage::Reachable& reachable : application_->stage().reachableControls()) {
        Control* control = reachable.control;
        if (!answersTo(*control, name)) continue;
        if (!found) found = control;
        // Controls with the same full name count as one, and the first is taken. "ok()" is refused
        // when both "A::ok()" and "B::ok()" are reachable.
        if (found->name != control->name) {
            return Failure{fmt::format("{} may be {} or {}", name, found->name, control->name)};
        }
    }
    if (!found) return whyUnreachable(application_->stage(), name);
    return found;
}

Result<> Driver::hold(double seconds, std::string_view name) {
    if (Result<> check = checkDuration(seconds); !check) return check;
    const Result<Control*> control = find(name);
    if (!control) return control.failure();
    Stage& stage = application_->stage();
    const std::optional<Vec2> point = stage.reach(**control);
    if (!point) return whyUnreachable(stage, name);

    // What a press asks for is settled at once, or the speed of a thread would decide which frame hears the answer.
    stage.pointerDown(*point);
    if (seconds > 0) platform_->settle();
    // From here on the point is used and not the control, which these frames may have destroyed. A
    // tap passes no time here, so its press and release both come before the single frame below.
    passTime(seconds);
    stage.pointerUp(*point);
    platform_->settle();
    frame(1.0 / application_->time().targetFrameRate);
    return endIfQuitting();
}

Result<> Driver::type(std::string_view name, std::string_view text) {
    const Result<Control*> control = find(name);
    if (!control) return control.failure();
    auto* field = dynamic_cast<InputField*>(*control);
    if (!field) return Failure{fmt::format("{} is not an input field", name)};
    application_->stage().reach(*field);
    field->setText(text);
    return Done{};
}

Result<> Driver::close() {
    // Marked as ended before anything is stored, so a second call returns at once and does not
    // store again, even if the first one failed.
    if (std::exchange(ended_, true)) return Done{};
    const Result<> stored = application_ ? application_->close(*platform_) : platform_->flush();
    if (!stored) return Failure{"the progress could not be stored: " + stored.error(), stored.failure().cause};
    return Done{};
}

std::vector<PlacedControl> Driver::controls() {
    std::vector<PlacedControl> placed;
    if (!application_) return placed;
    for (const auto& [control, rect] : application_->stage().reachableControls())
        placed.push_back({control->name, rect});
    return placed;
}

std::vector<std::string> Driver::texts() {
    std::vector<std::string> all;
    if (!application_) return all;
    for (ShownText& shown : application_->stage().texts()) all.push_back(std::move(shown.text));
    return all;
}

std::vector<std::string> Driver::overflows() {
    std::vector<std::string> misfits;
    if (!application_) return misfits;
    for (ShownText& shown : application_->stage().texts()) {
        if (!shown.fits) misfits.push_back(std::move(shown.text));
    }
    return misfits;
}

Result<> Driver::shot(const std::filesystem::path& png) {
    // With no application this check fails in either case, and tells whether the game has ended or
    // was not launched.
    if (!application_) return running();
    if (!screen_) screen_ = std::make_unique<Offscreen>();
    screen_->draw(application_->stage());
    return screen_->savePng(png);
}

Result<Database*> Driver::consoleDatabase() {
    // Opened at the first use and then kept, with or without a launched game. A failure leaves
    // console_ empty, so the next call tries again.
    if (!console_) {
        Result<std::unique_ptr<World>> world = openWorld(platform_->folder(), {.console = true});
        if (!world) return world.failure();
        console_ = std::move(*world);
    }
    return &console_->database();
}

Result<Snapshot> Driver::get(std::string_view path) {
    const Result<Database*> database = consoleDatabase();
    return database ? console::get(**database, path) : database.failure();
}

Result<> Driver::set(std::string_view path, const Snapshot& value) {
    const Result<Database*> database = consoleDatabase();
    return database ? console::set(**database, path, value) : database.failure();
}

void Driver::setFault(Fault fault, bool on) {
    switch (fault) {
        case Fault::Database: observed_.worldFaults.database = on; break;
        case Fault::Chat: observed_.worldFaults.chat = on; break;
        case Fault::Http: observed_.httpFails = on; break;
        case Fault::Time: observed_.timeFails = on; break;
    }
    // Commits that were kept are stored as soon as the database is back.
    platform_->settle();
}

}  // namespace ew

/*
 * Plays the game from outside through a Driver, and turns each failed command into an exception.
 * The driver is opened by the first command that needs it and dropped by `crash`, so `options`
 * carries the folder, the player and the clock from one run to the next. A start goes in a fixed
 * order: keys are stored, the game is launched and its loading screen touched, frames pass until
 * the scene exists, and then the pop-ups are closed. `frames` and `waitUntil` are both built on
 * `wait`.
 */
#include "support/play.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

#include "app/shine_effect.h"
#include "game/application.h"
#include "game/game_manager.h"

namespace ew {
namespace {

/// On the field, and under every pop-up.
constexpr std::string_view kFieldButton = "SettingPopUpManager::OpenSettingPopUpp";
/// Enough for a pop-up that first asks the time service and the database.
constexpr int kFramesToOpen = 8;

template <class T>
T valueOf(Result<T> result) {
    if (!result) throw std::runtime_error(result.error());
    return std::move(*result);
}

}  // namespace

Player::Player(const std::filesystem::path& dataDir, std::string id, std::string chosenNickname)
    : options{.platform = {.dataDir = dataDir, .world = {.player = std::move(id)}}, .clock = DateTime(2026, 5, 1, 12)},
      nickname(std::move(chosenNickname)) {}

// Opened late, so a test can still change `options` after making the player. After `crash` the
// next command lands here again and opens a new run.
Driver& Player::driver() {
    if (!driver_) driver_ = valueOf(Driver::open(options));
    return *driver_;
}

// The controls and texts are gathered only on failure, while the screen is still the one that
// failed.
void Player::must(const Result<>& outcome) {
    if (outcome) return;
    throw std::runtime_error(fmt::format("{}\n  controls: {}\n  texts: {}", outcome.error(),
                                         fmt::join(controls(), ", "), fmt::join(texts(), " | ")));
}

void Player::startAsNewPlayer() {
    touchToStart();
    waitUntil([this] { return canTap("nicknameIf"); });
    type("nicknameIf", nickname);
    // Each button is waited for, as it may become reachable only some frames after the one before
    // it.
    for (const char* step : {"nicknameCheck", "confirmnickname", "checkCaution"}) {
        waitUntil([&] { return canTap(step); });
        tap(step);
    }
    enterScene();
}

void Player::startWith(const RecordKeys& keys) {
    // The id and nickname go first, so that `keys` may replace them. Both are stored before the
    // launch, for the loading to find.
    registerPlayer();
    store(keys);
    touchToStart();
    enterScene();
}

// `close` leaves the time of the stop in `options.clock`, so `away` counts from there and not from
// the first start.
void Player::restart(std::chrono::seconds away) {
    close();
    *options.clock += away;
    touchToStart();
    enterScene();
}

void Player::enterScene() {
    waitUntil([this] { return game().scene() != nullptr; });
    closePopUps();
    // Reading these empties them, so a test later sees only what it caused itself.
    alerts();
    reports();
}

void Player::store(const RecordKeys& keys) {
    for (const auto& [key, value] : keys) set(pathOf(key), value);
}

void Player::registerPlayer() {
    store({{"id", options.platform.world.player}, {"usernickname", nickname}});
}

void Player::touchToStart() {
    must(driver().launch());
    tap("LoadingManager::TouchToStart");
}

void Player::load() {
    touchToStart();
    waitUntil([this] { return game().scene() != nullptr; });
}

// The first frames give late pop-ups time to open; without them the field could look free too
// early. Each round then taps the first reachable control with "::Close" in its name and lets 8
// frames pass, so stacked pop-ups go one by one. The condition does this work itself, and
// `waitUntil` adds a ninth frame per round.
void Player::closePopUps() {
    frames(kFramesToOpen);
    waitUntil(
        [this] {
            if (canTap(kFieldButton)) return true;
            const std::vector<std::string> names = controls();
            const auto closer = std::ranges::find_if(
                names, [](const std::string& name) { return name.find("::Close") != std::string::npos; });
            if (closer != names.end()) tap(*closer);
            frames(kFramesToOpen);
            return false;
        },
        30);
}

// If the game refuses to close, this throws before `crash`, and the driver stays as it was.
void Player::close() {
    must(driver().close());
    crash();
}

void Player::crash() {
    // Must come before the reset: `now` asks the driver, and without one it would open a new run
    // at the old time.
    options.clock = now();
    driver_.reset();
}

void Player::wait(double seconds) {
    must(driver().wait(seconds));
}

void Player::frames(int count) {
    // The rate is read anew for each frame, since the game may change it. At 60 frames a second
    // one step is 1/60 s.
    for (int i = 0; i < count; ++i) wait(1.0 / game().context.time.targetFrameRate);
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// once more after the last frame before the deadline counts. The seconds are the game's own.
// `time` refers into the running game, so the condition must not close or restart it.
void Player::waitUntil(const std::function<bool()>& condition, double seconds) {
    const Scheduler& time = game().context.time;
    for (const double end = time.realTime() + seconds; !condition(); frames()) {
        if (time.realTime() >= end) must(Failure{fmt::format("what was waited for did not come in {} s", seconds)});
    }
}

void Player::tap(std::string_view control) {
    must(driver().tap(control));
}

void Player::hold(double seconds, std::string_view control) {
    must(driver().hold(seconds, control));
}

void Player::type(std::string_view field, std::string_view text) {
    must(driver().type(field, text));
}

void Player::shot(const std::filesystem::path& png) {
    must(driver().shot(png));
}

std::vector<std::string> Player::controls() {
    std::vector<std::string> names;
    for (PlacedControl& control : driver().controls()) names.push_back(std::move(control.name));
    return names;
}

bool Player::shows(std::string_view part) {
    return std::ranges::any_of(texts(), [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

std::string Player::pathOf(std::string_view key) const {
    return fmt::format("UserData/{}/{}", options.platform.world.player, key);
}

Snapshot Player::get(std::string_view path) {
    return valueOf(driver().get(path));
}

void Player::set(std::string_view path, const Snapshot& value) {
    // Unwrapped only so that a failed write throws.
    valueOf(driver().set(path, value));
}

void Player::setJson(std::string_view path, std::string_view json) {
    set(path, valueOf(Snapshot::parse(json)));
}

std::string Player::stored(std::string_view key) {
    return get(pathOf(key)).text();
}

GameManager& Player::game() {
    // A driver can be open with no game in it, as when keys are stored before the launch.
    if (!driver().application()) throw std::runtime_error("the game is not launched");
    return driver().application()->game();
}

GameScene& Player::scene() {
    // Goes through `must` rather than a plain throw, so that the message tells which screen the
    // game is stuck on.
    if (!game().scene()) must(Failure{"the game scene has not started"});
    return *game().scene();
}

PlayerRecord& Player::record() {
    return game().record;
}

// A node's own badge comes before those of its children, and the children keep their order.
std::vector<std::string> badgesIn(const Node& node) {
    std::vector<std::string> badges;
    if (const auto* badge = dynamic_cast<const ShineEffect*>(&node)) badges.push_back(badge->picture());
    for (const auto& child : node.children()) std::ranges::move(badgesIn(*child), std::back_inserter(badges));
    return badges;
}

}  // namespace ew

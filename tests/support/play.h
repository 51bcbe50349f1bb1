#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "driver/driver.h"
#include "platform/services/settings.h"
#include "record/player_record.h"
#include "support/temp_folder.h"
#include "support/time_zone.h"

namespace ew {

class GameManager;
class GameScene;
class Node;

/// Keys below the player's node, with their stored values: {{"coins", "5000"}, {"Att/LastEnter", "2026-05-01-09-00"}}.
using RecordKeys = std::vector<std::pair<std::string, Snapshot>>;

/// One player at one device, through the driver. A command that fails ends the test, with the reason and what was on
/// the screen.
class Player {
public:
    /// The clock starts at 2026-05-01 12:00 in Seoul. Players given the same folder share a world.
    explicit Player(const std::filesystem::path& dataDir, std::string id = "player", std::string nickname = "마법사");

    /// Read by the first command, and again by the first after `close` or `crash`.
    DriverOptions options;
    /// What `startAsNewPlayer` types, and what `startWith` stores.
    std::string nickname;

    // Into the game scene, with the day's pop-ups closed and the start's alerts and reports forgotten.
    /// Through the nickname pop-up.
    void startAsNewPlayer();
    /// As a registered player, with the defaults for all other keys.
    void startWith(const RecordKeys& keys = {});
    /// Closes the game and starts it again, that much later.
    void restart(std::chrono::seconds away = {});

    // The same, step by step.
    void store(const RecordKeys& keys);
    /// Stores the player's id and nickname, so that the loading asks for nothing.
    void registerPlayer();
    /// Launches, and touches the loading screen.
    void touchToStart();
    /// `touchToStart`, and then frames until the first of the game scene. Its pop-ups are left as they come.
    void load();
    /// Taps close buttons until nothing covers the field.
    void closePopUps();
    /// As a player closes the window. The next command begins a new run at the same time of day.
    void close();
    /// The same with no save: the run just stops.
    void crash();

    void wait(double seconds);
    void frames(int count = 1);
    /// Lets frames pass until the condition holds, and fails if it does not within `seconds`.
    void waitUntil(const std::function<bool()>& condition, double seconds = 10);
    void tap(std::string_view control);
    void hold(double seconds, std::string_view control);
    void type(std::string_view field, std::string_view text);
    void shot(const std::filesystem::path& png);
    void setClock(DateTime seoulTime) { driver().setClock(seoulTime); }
    DateTime now() { return driver().clock().seoulTime(); }
    void fault(Fault service, bool on = true) { driver().setFault(service, on); }

    /// The names of those that can be reached.
    std::vector<std::string> controls();
    bool canTap(std::string_view control) { return driver().reaches(control); }
    std::vector<std::string> texts() { return driver().texts(); }
    /// Whether some shown text contains this.
    bool shows(std::string_view part);
    std::vector<std::string> overflows() { return driver().overflows(); }
    /// Since the last call.
    std::vector<Alert> alerts() { return driver().alerts(); }
    std::vector<std::string> reports() { return driver().reports(); }

    Snapshot get(std::string_view path);
    void set(std::string_view path, const Snapshot& value);
    void setJson(std::string_view path, std::string_view json);
    /// The text stored under a key of the player's node; "" when there is none.
    std::string stored(std::string_view key);

    Driver& driver();
    /// For these two, include game/game_manager.h and game/game_scene.h.
    GameManager& game();
    GameScene& scene();
    PlayerRecord& record();

private:
    void must(const Result<>& outcome);
    std::string pathOf(std::string_view key) const;
    void enterScene();

    std::unique_ptr<Driver> driver_;
};

/// The pictures of the tier badges below `node`, shown or not, in the order of the tree.
std::vector<std::string> badgesIn(const Node& node);

/// What must be there before a test's player is made.
struct PlayGround {
    TimeZone seoul{"KST-9"};
    TempFolder folder;
};

/// The fixture of an end-to-end test: a player in a new world. For a second one: `Player ann(folder.path(), "ann")`.
class Play : public testing::Test, protected PlayGround, public Player {
protected:
    Play() : Player(folder.path()) {}
};

}  // namespace ew

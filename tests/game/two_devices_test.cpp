// One player on two devices at once, in both worlds: the older device plays on and saves while the newer one loads.

#include <fmt/core.h>

#include <optional>

#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/hosted/hosted_world.h"
#include "platform/services/files.h"
#include "platform/services/settings_file.h"
#include "record/record_saver.h"
#include "support/other_players.h"
#include "support/play.h"
#include "support/throwaway_server.h"

namespace ew {
namespace {

enum class Kind { Local, Hosted };

/// What a save of the older device holds that the newer one reads at different steps of its loading: the gold first,
/// then the upgrade that it bought, then the tickets.
struct Holdings {
    std::string coins;
    std::string level;
    int tickets = 0;

    static Holdings of(const PlayerRecord& record) {
        return {record.usercoin.get_str(), record.playerBasePowerLevel.get_str(),
                record.dungeons[Dungeon::Gold].tickets};
    }
    bool operator==(const Holdings&) const = default;
};

void PrintTo(const Holdings& holdings, std::ostream* out) {
    *out << fmt::format("{} gold, level {}, {} tickets", holdings.coins, holdings.level, holdings.tickets);
}

class TwoDevices : public testing::TestWithParam<Kind>, protected PlayGround {
protected:
    TwoDevices() {
        if (GetParam() == Kind::Hosted) {
            server.emplace();
            const std::filesystem::path settings = folder.path() / "hosted.toml";
            EXPECT_TRUE(replaceFile(settings, settingsText({.hosted = server->addPlayer("player")})));
            for (Player* device : {&older, &newer}) device->options.platform.settingsFile = settings;
        }
    }

    void othersHavePlayed() {
        if (!server) return storeOthersWhoHavePlayed(older, older.game().context.services.database);
        const auto console = openHostedWorld(server->operatorSignIn(), {.console = true});
        storeOthersWhoHavePlayed(older, console->database());
    }

    std::optional<ThrowawayServer> server;
    Player older{folder.path()};
    Player newer{folder.path()};
};

// The older device's minute save lands at a step of the newer one's loading, between its reads of the gold, the upgrade
// bought with it and the tickets: the newer one loads the record as one save left it, before or after, never half of
// each.
TEST_P(TwoDevices, ASaveOfTheOlderOneThatLandsWhileTheNewerLoadsIsSeenWholeOrNotAtAll) {
    older.startWith({{"coins", "500000000"}, {"playerBasePowerLevel", "201"}});
    othersHavePlayed();
    for (const int step : {1, 6, 12, 20, 31}) {
        SCOPED_TRACE(fmt::format("the save lands at step {}", step));
        older.game().context.saver.Save();
        older.frames();
        const Holdings before = Holdings::of(older.record());
        // An upgrade and a sweep, not saved yet.
        PlayerRecord& record = older.record();
        record.playerBasePowerLevel += 1;
        record.usercoin -= 211'580'250;
        record.dungeons[Dungeon::Gold].tickets -= 1;
        const Holdings after = Holdings::of(record);

        newer.touchToStart();
        const std::string progress = fmt::format("플레이어 정보를 가져오는중 {}/48", step);
        newer.waitUntil([&] { return newer.shows(progress); });
        older.game().context.saver.Save();
        older.frames();
        newer.waitUntil([&] { return newer.game().scene() != nullptr; });

        const Holdings loaded = Holdings::of(newer.record());
        EXPECT_TRUE(loaded == before || loaded == after) << testing::PrintToString(loaded);
        newer.close();
        // The older device becomes the newest again, from the record as the newer one left it.
        older.crash();
        older.load();
        older.closePopUps();
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, TwoDevices, testing::Values(Kind::Local, Kind::Hosted),
                         [](const auto& kind) { return kind.param == Kind::Local ? "Local" : "Hosted"; });

}  // namespace
}  // namespace ew

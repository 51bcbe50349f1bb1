// Kills at random moments after storing comes back to a game whose new day was paid while storing failed.

#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "endurance/endurance.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/engine/random.h"
#include "support/day_of_claims.h"

namespace ew {
namespace {

/// Storing fails from the commit that pays midnight on, while the player sweeps and claims and a minute's save is kept.
/// Then storing comes back, which `back` tells, and the player tries the claims again and again until killed.
[[noreturn]] void playUntilKilled(const std::filesystem::path& folder, std::atomic<bool>& back) try {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Player player(folder);
    player.options.clock = DateTime(2026, 4, 30, 23, 59, 30);
    player.startWith(dayBeforeClaims());
    player.scene().systemCheck.dayChanged.connect([&player] { player.fault(Fault::Database); });
    player.waitUntil([&player] { return player.record().dungeons[Dungeon::Gold].tickets == 8; }, 61);
    drawForTheQuest(player);
    sweepAndClaimTheDrawQuest(player);
    player.wait(61);
    player.fault(Fault::Database, false);
    back = true;
    while (true) sweepAndClaimTheDrawQuest(player);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    _exit(1);
}

class NewDayKillEndurance : public testing::Test {
protected:
    ~NewDayKillEndurance() override { munmap(&back, sizeof back); }

    /// Shared with the killed process.
    std::atomic<bool>& back =
        *new (mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            std::atomic<bool>(false);
    TimeZone seoul{"KST-9"};
    Random random{22};
};

TEST_F(NewDayKillEndurance, NeverLeaveADaysClaimStoredApartFromWhatPaysForIt) {
    for (int round = 0; round < shortOrLong(6, 60); ++round) {
        SCOPED_TRACE(round);
        const TempFolder folder;
        back = false;
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) playUntilKilled(folder.path(), back);

        const auto start = std::chrono::steady_clock::now();
        while (!back && std::chrono::steady_clock::now() < start + std::chrono::minutes(2)) usleep(500);
        ASSERT_TRUE(back) << "storing never came back";
        // Within the frames that follow, where the stored reset waits for its keys.
        usleep(random.range(0, 6'000));
        ::kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";

        Player player(folder.path());
        // Too soon after for the time away to pay.
        player.options.clock = DateTime(2026, 5, 1, 0, 4);
        player.load();
        expectEachClaimWithWhatPaysForIt(player);
    }
}

}  // namespace
}  // namespace ew

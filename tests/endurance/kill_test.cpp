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
#include "platform/engine/random.h"

namespace ew {
namespace {

using std::chrono::steady_clock;

/// Fields from the beginning, the middle and the end of the save, none of which the first rounds change.
std::array<int*, 3> marksOf(PlayerRecord& record) {
    return {&record.weapons[WeaponCode::legendCane].VALUE, &record.relics[RelicCode::relicsXpValue].count,
            &record.monsterCounts[MonsterKind::Yeti]};
}

/// Counts up in all the marks, and saves in every frame. `stored` gets each count whose commit was answered.
[[noreturn]] void playUntilKilled(const std::filesystem::path& folder, std::atomic<int>& stored) try {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Player player(folder);
    player.registerPlayer();
    player.load();
    while (true) {
        for (int* mark : marksOf(player.record())) ++*mark;
        player.game().context.saver.Save();
        player.frames();
        stored = *marksOf(player.record()).front();
    }
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    _exit(1);
}

class KillEndurance : public testing::Test {
protected:
    ~KillEndurance() override { munmap(&stored, sizeof stored); }

    /// Some kills come while the game starts, which makes a new world and a new record, and the others while it saves.
    void killAtARandomMoment(const std::filesystem::path& folder) {
        const int before = stored;
        const steady_clock::time_point start = steady_clock::now();
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) playUntilKilled(folder, stored);

        if (startTakes_ > steady_clock::duration::zero() && random_.range(0, 2) == 0) {
            std::this_thread::sleep_for(startTakes_ * random_.range(0.f, 1.f));
        } else {
            while (stored == before && steady_clock::now() < start + std::chrono::minutes(1)) usleep(500);
            startTakes_ = steady_clock::now() - start;
            usleep(random_.range(0, 30'000));
        }
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
    }

    /// Shared with the killed process.
    std::atomic<int>& stored =
        *new (mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            std::atomic<int>(0);

private:
    TimeZone seoul_{"KST-9"};
    Random random_{1};
    steady_clock::duration startTakes_{};
};

TEST_F(KillEndurance, TheRecordLoadsIsWholeAndHoldsEveryAnsweredSave) {
    constexpr int kKillsInOneWorld = 4;
    for (int world = 0; world < shortOrLong(12, 200) / kKillsInOneWorld; ++world) {
        const TempFolder folder;
        stored = 0;
        for (int kill = 0; kill < kKillsInOneWorld; ++kill) {
            ASSERT_NO_FATAL_FAILURE(killAtARandomMoment(folder.path()));

            Player player(folder.path());
            player.registerPlayer();
            player.load();
            const auto marks = marksOf(player.record());
            const int count = *marks.front();
            ASSERT_THAT(marks, testing::Each(testing::Pointee(count)));
            ASSERT_THAT(count, testing::AnyOf(stored.load(), stored + 1));
            // However many starts were cut short, the first day's tickets came once.
            ASSERT_EQ(player.record().dungeons[Dungeon::Gold].tickets, 3);
            stored = count;
        }
    }
}

}  // namespace
}  // namespace ew

/*
 * Plays the game day by day through a driver, as a player with a steady routine. Each day opens a
 * new driver on the same data folder, goes through the start screens, and then repeats a short
 * cycle of household chores, perhaps a fight, and a wait. The day count, the seconds played, the
 * retry times and the ruby tally stay in the SimulatedPlayer between days. A failed driver step
 * becomes an exception that ends the day.
 */
#include "pace/simulated_player.h"

#include <stdexcept>

#include "driver/driver.h"
#include "game/application.h"
#include "game/game_manager.h"
#include "pace/household.h"

namespace ew {
namespace {

using Kind = Challenge::Kind;

/// Real seconds between two looks at the game.
constexpr double kGlance = 1;
constexpr double kRetrySeconds = 120;
constexpr double kRankingEverySeconds = 1200;
/// A fight is worth trying with a little less than it seems to need.
constexpr double kOptimism = 1.1;

void must(const Result<>& outcome) {
    if (!outcome) throw std::runtime_error(outcome.error());
}

}  // namespace

void SimulatedPlayer::start(Driver& driver) {
    const auto tapAndWait = [&](std::string_view control, double seconds) {
        must(driver.tap(control));
        must(driver.wait(seconds));
    };
    must(driver.launch());
    tapAndWait("TouchToStart", 3);
    // The data folder is empty only on the first day, so only then is a nickname asked for.
    if (day_ == 1) {
        must(driver.type("nicknameIf", "모험가"));
        tapAndWait("nicknameCheck", 0.1);
        tapAndWait("confirmnickname", 0.1);
        tapAndWait("checkCaution", 2);
    }
    GameScene* scene = driver.application()->game().scene();
    if (!scene) throw std::runtime_error("the loading did not finish");
    scene->attendance.btnClick(day_);
    scene->welcome.GetRewardBtn();
    scene->battle.setGameSpeed(5);
    // The battle goes alike at any frame rate, and fewer frames are quicker to simulate.
    scene->powerSave.OpenOfflineModePopUp();
}

PlayerRecord SimulatedPlayer::playDay(double minutes) {
    // Raised first, because the seed, the clock and start all use the new number, and day 1 is the
    // first.
    ++day_;
    // Each day has its own random seed, such as 3002 for seed 3 on day 2, and a clock 24 hours
    // after the day before.
    Result<std::unique_ptr<Driver>> opened =
        Driver::open({.platform = {.dataDir = folder_},
                      .seed = seed_ * 1000 + day_,
                      .clock = DateTime(2026, 1, 1, 20) + std::chrono::days{day_}});
    if (!opened) throw std::runtime_error(opened.error());
    Driver& driver = **opened;
    start(driver);

    GameManager& game = driver.application()->game();
    // Done every day, because the tables belong to the game just opened.
    if (adjustTables) adjustTables(game.tables);
    Household household(*game.scene(), rubySpent_);
    // The seconds run on across days: with 60 minutes a day, the second goes from 3600 to 7200.
    for (const double end = seconds_ + minutes * 60; seconds_ < end; seconds_ += kGlance) {
        // Noted once, to the nearest glance, when the best round has passed 2.
        if (!round2Seconds && game.record.bestmap > 2) round2Seconds = seconds_;
        household.tend();
        if (game.scene()->battle.arena.isBoss == BossMode::None) pickFight(*game.scene());
        must(driver.wait(kGlance));
        driver.alerts();
    }
    must(driver.close());
    return game.record;
}

// Starts at most one fight, and a ranking fight only when no challenge was taken.
void SimulatedPlayer::pickFight(GameScene& scene) {
    const PlayerRecord& record = scene.context.record;
    for (const Challenge& challenge : openChallenges(record)) {
        const Dungeon dungeon = challenge.kind == Kind::GoldDungeon ? Dungeon::Gold : Dungeon::Xp;
        // The comparison relies on Kind listing the dungeons last. For the other kinds `dungeon`
        // has no meaning and is not used.
        if (challenge.kind >= Kind::GoldDungeon && record.dungeons[dungeon].tickets == 0) continue;
        // An unseen challenge gets an entry of 0 here, so its first try is not held back.
        if (seconds_ < retryAt_[challenge]) continue;
        // A given `dares` replaces the estimate altogether. Without one, 1000 hit points are tried
        // at an expected damage of 950, which counts as 1045, but not at 900, which counts as 990.
        if (dares ? !dares(challenge, record, seconds_ / 3600)
                  : expectedDamage(challenge, record) * kOptimism < hitPointsOf(challenge, scene.context.tables)) {
            continue;
        }
        // Noted before the outcome is known. After a win the next challenge has another number and
        // need not wait.
        retryAt_[challenge] = seconds_ + kRetrySeconds;
        if (challenge.kind == Kind::Round) return scene.battle.bosses.RoundBoss();
        if (challenge.kind == Kind::Promotion) return scene.dungeons.StartPromotionDungeon();
        scene.dungeons.DungeonClick(dungeon, challenge.number);
        return scene.dungeons.StartDundeon();
    }
    if (seconds_ < nextRanking_) return;
    nextRanking_ = seconds_ + kRankingEverySeconds;
    scene.battle.bosses.StartRankBoss();
}

}  // namespace ew

/*
 * Plays at random from each career, in bouts of up to 40 deeds, and checks the record after every
 * deed for negative numbers. After each bout the game must show a way out, with any faults still
 * on; only then are the faults ended. Between bouts the game may restart or its clock may jump
 * ahead. One tapper lives through the whole test, so its counts of used operations span the
 * restarts.
 */
#include <fmt/core.h>

#include "endurance/endurance.h"
#include "endurance/tapper.h"
#include "game/game_manager.h"
#include "record/record_keys.h"

namespace ew {
namespace {

/// The keys of the record that hold a negative number.
std::vector<std::string> negativeKeys(PlayerRecord& record) {
    // The sign is read from the stored text, so one test serves numbers of every type and size. A
    // text value that began with a minus would be listed too.
    std::vector<std::string> keys;
    for (const RecordKey& key : recordKeys(record)) {
        if (key.stored().text().starts_with('-')) keys.push_back(key.key);
    }
    return keys;
}

class RandomPlayEndurance : public Play, public testing::WithParamInterface<Career> {
protected:
    // About 8 of 40 deeds linger (1 in 5), 2 fumble (1 in 15 of the rest) and 30 use a control.
    // Faults and drawing come on top of these.
    void playABout(Tapper& tapper, bool withFaults) {
        constexpr int kDeeds = 40;
        for (int deed = 0; deed < kDeeds && !tapper.gameIsOver(); ++deed) {
            if (withFaults && tapper.oneIn(6)) tapper.switchAFault();
            if (tapper.oneIn(20)) tapper.draw();
            if (tapper.oneIn(5)) {
                tapper.linger();
            } else if (tapper.oneIn(15)) {
                tapper.fumble();
            } else {
                tapper.useAControl();
            }
            // Checked after each deed, so that the last deed in the story is the one that brought
            // the negative number.
            ASSERT_THAT(negativeKeys(record()), testing::IsEmpty()) << tapper.story();
        }
    }

    /// Only a failed read of the database may bring up the error screen.
    void checkTheWayOut(Tapper& tapper, bool withFaults) {
        // A late error screen may come up during this second, so the question is asked again
        // below.
        if (!tapper.gameIsOver()) wait(1);
        if (tapper.gameIsOver()) {
            ASSERT_TRUE(withFaults || driver().ended()) << tapper.story();
            return;
        }
        ASSERT_FALSE(tapper.showsLoadingOverlay()) << tapper.story();
        // Half of the time the return is skipped, and the next bout starts from whatever is open.
        ASSERT_TRUE(tapper.oneIn(2) || tapper.returnToField()) << tapper.story();
    }

    // Moving on 25 hours always passes a midnight, while one hour may stay within the same day.
    void comeBackLater(Tapper& tapper) {
        tapper.note("restart");
        if (tapper.oneIn(2)) {
            close();
        } else {
            crash();
        }
        *options.clock += std::chrono::hours(tapper.oneIn(2) ? 25 : 1);
        ++options.seed;
        load();
    }
};

TEST_P(RandomPlayEndurance, NothingBreaksAndThereIsAlwaysAWayOut) {
    // --gtest_shuffle brings a new seed, and --gtest_random_seed repeats it.
    const int seed = GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 1;
    // Three seeds for each number keep the careers apart: seed 1 gives 3, 4 and 5, and seed 2
    // gives 6, 7 and 8.
    Tapper tapper(*this, options.seed = seed * 3 + static_cast<int>(GetParam()));
    begin(*this, GetParam());
    for (int bout = 0; bout < shortOrLong(25, 600); ++bout) {
        const bool withFaults = tapper.oneIn(2);
        // A fatal assertion leaves only the function it stands in, so the test has to stop here by
        // itself.
        ASSERT_NO_FATAL_FAILURE(playABout(tapper, withFaults));
        ASSERT_NO_FATAL_FAILURE(checkTheWayOut(tapper, withFaults));
        tapper.endFaults();
        if (tapper.gameIsOver() || tapper.oneIn(12)) {
            comeBackLater(tapper);
        } else if (tapper.oneIn(12)) {
            setClock(now() + std::chrono::hours(13));
        }
    }
    fmt::print("{} operations were used\n", tapper.operationsUsed());
    // A tapper that kept using the same few controls would break nothing, and the test would pass
    // without having tried much.
    EXPECT_GT(tapper.operationsUsed(), 50) << "the tapper was stuck somewhere";
}

INSTANTIATE_TEST_SUITE_P(Careers, RandomPlayEndurance,
                         testing::Values(Career::Newcomer, Career::Wealthy, Career::Finished));

}  // namespace
}  // namespace ew

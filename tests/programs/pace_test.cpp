/*
 * Checks how a new game is paced, from two sides. One test runs the pace program as a child
 * process and reads one JSON line for each simulated day; the other loads the hit point tables of
 * the world data and requires them to rise.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "process.h"
#include "record/balance_tables.h"

namespace ew {
namespace {

TEST(Pace, ASensiblePlayerPassesRoundTwoWithinThreeMinutesAndGoesOnTheNextDay) {
    Process pace(program("emberwand-pace") + " --days 2 --minutes 3");
    const auto first = nlohmann::json::parse(pace.readLine());
    const auto second = nlohmann::json::parse(pace.readLine());
    // Closes the program's input and waits for its end, so both lines are read first.
    EXPECT_EQ(pace.exitCode(), 0);

    EXPECT_EQ(first.at("day"), 1);
    EXPECT_LE(first.at("round2Seconds"), 180);
    EXPECT_GT(first.at("round"), 2);
    EXPECT_LE(first.at("round"), 60);
    EXPECT_GT(first.at("guide"), 1);
    EXPECT_GT(second.at("level"), first.at("level"));
}

TEST(Pace, ANewWorldsHitPointsRiseWithoutADip) {
    const Snapshot data = Snapshot::parse(readAsset("data/world.json"))->child("GameData");
    BalanceTables tables;
    ASSERT_TRUE(readMonsterHp(data.child("MonsterHp"), tables));
    ASSERT_TRUE(readDungeonMonsterHp(data.child("DungeonMonsterHp"), tables));
    ASSERT_TRUE(readPromoteMonsterHp(data.child("PromoteMonsterHp"), tables));

    const auto rises = [](const auto& values) {
        // Finds the first neighbours where the left is greater or equal, so a plateau such as 5, 5
        // fails as well as a dip.
        return std::ranges::adjacent_find(values, std::ranges::greater_equal{}) == values.end();
    };
    EXPECT_TRUE(rises(tables.variants));
    EXPECT_GT(tables.secondLap.front(), tables.variants.items.back());
    EXPECT_TRUE(rises(tables.secondLap));
    EXPECT_TRUE(rises(tables.promotion));
    EXPECT_TRUE(std::ranges::all_of(tables.dungeon, rises));
}

}  // namespace
}  // namespace ew

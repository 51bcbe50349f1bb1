/*
 * Fixed seeds make every run draw the same numbers, so even the test of evenness cannot fail by
 * chance.
 */
#include "platform/engine/random.h"

#include <gmock/gmock.h>

#include <map>

namespace ew {
namespace {

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    Random random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdaf);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4);
}

TEST(Random, AnIntRangeIsEvenAndLeavesOutItsUpperEnd) {
    Random random(1);
    std::map<int, int> counts;
    for (int i = 0; i < 30'000; ++i) ++counts[random.range(-1, 2)];
    // Checked before the loop below, whose lookups would add missing values to the map.
    ASSERT_EQ(counts.size(), 3);
    for (const int value : {-1, 0, 1}) EXPECT_NEAR(counts[value], 10'000, 300);
    EXPECT_EQ(random.range(5, 5), 5);
}

}  // namespace
}  // namespace ew

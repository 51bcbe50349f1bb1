/*
 * Checks the conversions between numbers and text: amounts shown in Korean units of four digits,
 * strict parsing of decimals, and round names that must read back to the same round.
 */
#include "record/numbers.h"

#include <gmock/gmock.h>

#include "record/map.h"

namespace ew {
namespace {

// Built from text, because powers such as 10 to the 64th fit no built-in integer.
BigInt tenTo(std::size_t power) {
    return BigInt("1" + std::string(power, '0'));
}

TEST(BigNumberText, ShowsTheTopGroupsAndSkipsEmptyOnes) {
    // The second value counts groups of four digits from the top, empty ones included: in 1조5 the
    // 5 is the fourth group, so two groups show only 1조. Above the last unit the digits are no
    // longer split.
    const std::tuple<BigInt, int, const char*> cases[] = {
        {0, 0, "0"},
        {7, 0, ""},
        {9999, 2, "9999"},
        {10000, 2, "1만"},
        {10005, 2, "1만5"},
        {123456789, 1, "1억"},
        {123456789, 2, "1억2345만"},
        {123456789, 6, "1억2345만6789"},
        {tenTo(12) + 5, 2, "1조"},
        {tenTo(12) + 5, 4, "1조5"},
        {tenTo(32), 2, "1가"},
        {tenTo(44), 2, "1정"},
        {tenTo(64), 2, "1불"},
        {tenTo(70) + tenTo(60), 2, "1000000불1아"},
    };
    for (const auto& [number, groups, text] : cases) EXPECT_EQ(GetText(number, groups), text) << number;
}

TEST(Numbers, OnlyAWholeDecimalTextParses) {
    for (const char* text : {"", "-", " 1", "1 2", "0x10", "1,5", "nan", "inf"}) {
        EXPECT_FALSE(parseBig(text) || parseInt(text) || parseFloat(text)) << text;
    }
    // A leading zero does not mean octal, which would give 8.
    EXPECT_EQ(parseBig("010"), BigInt(10));
    // One more than the largest int is refused, not wrapped.
    EXPECT_EQ(parseInt("2147483648"), std::nullopt);
    EXPECT_EQ(parseFloat("0.1"), 0.1f);
}

TEST(Map, EveryRoundHasANameThatReadsBack) {
    for (Map round = 1; round <= kLastRound; ++round) EXPECT_EQ(parseMap(mapName(round)), round);
    EXPECT_EQ(mapName(16), "Curseforest1Round1");
    EXPECT_EQ(mapName(129), "SnowMountainRound29");
    EXPECT_EQ(mapName(130), "sam1_Forest1Round1");
    EXPECT_EQ(parseMap("Forest1Round16"), std::nullopt);
}

}  // namespace
}  // namespace ew

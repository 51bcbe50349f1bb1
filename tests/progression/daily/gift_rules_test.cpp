/*
 * Checks the one-time gifts and the pay for time away against an in-memory world that records in
 * which frame each key was written. A gift pays through the balances and saves its mark in the
 * same frame, and the mark or flag then refuses a second claim. The idle pay only changes the
 * record and writes nothing itself.
 */
#include <gmock/gmock.h>

#include "progression/daily/gifts.h"
#include "support/memory_world.h"

namespace ew {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;

class GiftClaims : public testing::Test, protected PlayerInMemory {
protected:
    /// Whether the key was written in the frame of the latest save, which holds the balances.
    bool savedWithTheBalances(const std::string& key) const {
        // Without the first condition, two keys that share a negative frame would count as saved
        // together.
        return writtenIn("rubys") >= 0 && writtenIn(key) == writtenIn("rubys");
    }
};

TEST_F(GiftClaims, TheWelcomeGiftIsPaidOnceAndSavedWithItsMark) {
    EXPECT_THAT(claimWelcomeGift(balances, saver),
                Optional(FieldsAre(ElementsAre(FieldsAre(RewardKind(Currency::ruby), 5000),
                                               FieldsAre(RewardKind(Currency::coin), 500'000'000)),
                                   0)));
    EXPECT_TRUE(record.newUserReward);
    EXPECT_EQ(stored("Earn/newUserReward"), "1");
    EXPECT_EQ(stored("rubys"), "5000");
    EXPECT_EQ(stored("coins"), "500000000");
    EXPECT_TRUE(savedWithTheBalances("Earn/newUserReward"));

    database.endFrame();
    // Counted after the paid claim's frame has ended, so a second claim that wrote anything would
    // raise the number.
    const std::size_t written = database.writes.size();
    EXPECT_EQ(claimWelcomeGift(balances, saver), std::nullopt);
    EXPECT_EQ(record.userRuby, 5000);
    EXPECT_EQ(database.writes.size(), written);
}

TEST_F(GiftClaims, TheWelcomeGiftClaimedOnAnotherStartPaysNothing) {
    // The mark in the record is enough to refuse, with no earlier claim in this run.
    record.newUserReward = true;
    EXPECT_EQ(claimWelcomeGift(balances, saver), std::nullopt);
    EXPECT_EQ(record.userRuby, 0);
    EXPECT_THAT(database.writes, IsEmpty());
}

TEST_F(GiftClaims, ThePreviousSeasonPaysOnlyWhenTheLoadingFoundItDue) {
    // Without the flag of the run the bonus is not due, and asking for it writes nothing.
    EXPECT_EQ(claimPreviousSeasonBonus(balances, saver, run), std::nullopt);
    EXPECT_THAT(database.writes, IsEmpty());

    run.isPreSeasonAttReward = true;
    EXPECT_THAT(claimPreviousSeasonBonus(balances, saver, run),
                Optional(FieldsAre(ElementsAre(FieldsAre(RewardKind(Currency::ruby), 50'000),
                                               FieldsAre(RewardKind(Currency::coin), BigInt("1000000000000")),
                                               FieldsAre(RewardKind(Currency::upgradeStone), 500)),
                                   0)));
    EXPECT_EQ(stored("Att/Season1EarnAtt/allAttDay"), "31");
    EXPECT_EQ(stored("upgradestone"), "500");
    EXPECT_TRUE(savedWithTheBalances("Att/Season1EarnAtt/allAttDay"));

    // The first claim must also end the claim within this run, not only in the stored data.
    EXPECT_EQ(claimPreviousSeasonBonus(balances, saver, run), std::nullopt);
    EXPECT_EQ(record.userRuby, 50'000);
}

TEST_F(GiftClaims, TheTimeAwayPaysGoldAndExperienceByTheBestRoundAndLeavesTheSaveToTheStart) {
    record.bestmap = 3;
    // 10 times round 3 times 500000 gold is 15000000, and times 5 experience is 150.
    EXPECT_THAT(payIdleReward(balances, 10), FieldsAre(15'000'000, 150));
    EXPECT_EQ(record.usercoin, 15'000'000);
    EXPECT_EQ(record.userXP, 150);
    // The caller has to save, since the payment leaves the changes only in the record.
    EXPECT_THAT(database.writes, IsEmpty());
}

}  // namespace
}  // namespace ew

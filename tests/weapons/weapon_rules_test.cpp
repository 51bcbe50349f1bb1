/*
 * Tests the rules for composing, upgrading and equipping weapons and for wearing costumes, on
 * plain records with no game running. Most tests set a few fields, call one rule and check its
 * answer and the record. Where a rule must change nothing else, the whole record is compared with
 * a copy, so a stray change to another field fails too.
 */
#include "weapons/weapon_rules.h"

#include <gtest/gtest.h>

namespace ew {
namespace {

using enum WeaponCode;

TEST(Composition, TakesFiveCopiesAStepAndUnlocksTheNextWeapon) {
    PlayerRecord record;
    record.weapons[normalStaff] = {17, 3, true};

    // The last argument limits the steps: 17 copies would allow three, but one is taken, which
    // leaves 12. The upgrade level of 3 stays.
    EXPECT_EQ(compose(record, normalStaff, 1), 1);
    EXPECT_EQ(record.weapons[normalStaff], (WeaponRecord{12, 3, true}));
    EXPECT_EQ(record.weapons[rareCane], (WeaponRecord{1, 0, true}));

    // With no limit, 12 copies give two steps and leave 2, and the next weapon goes from 1 copy to
    // 3.
    EXPECT_EQ(compose(record, normalStaff), 2);
    EXPECT_EQ(record.weapons[normalStaff].VALUE, 2);
    EXPECT_EQ(record.weapons[rareCane].VALUE, 3);
    // The quests count steps and not calls: 1 and then 2 make 3.
    EXPECT_EQ(record.questTDNow[QuestKey::WeaponUpgrade], 3);
    EXPECT_EQ(record.questRPNow[QuestKey::WeaponUpgrade], 3);
}

TEST(Composition, ChangesNothingWithFourCopiesOrTheLastWeapon) {
    PlayerRecord record;
    // Four copies are one short of a step. The mysticStaff has plenty, but no weapon comes after
    // it.
    record.weapons[normalCane] = {4, 0, true};
    record.weapons[mysticStaff] = {50, 0, true};
    const PlayerRecord before = record;

    EXPECT_EQ(compose(record, normalCane), 0);
    EXPECT_EQ(compose(record, mysticStaff), 0);
    EXPECT_EQ(record, before);
}

TEST(WeaponUpgrade, PaysEachLevelAtItsOwnCostOrChangesNothing) {
    struct Case {
        WeaponRecord held;
        int stones;
        WeaponUpgradeOutcome outcome;
    };
    const XpCurve curve;
    // A level costs 10 stones times the level reached: 10 from level 0, 1000 from 99, and 80 from
    // 7, where 79 are too few. A negative level counts as 0, so from -5 the price is 10 and the
    // result is level 1. The cases with 99'999 stones show that a top level or a lock refuses,
    // whatever the player can pay.
    for (const auto& [held, stones, outcome] : {Case{{0, 0, true}, 10, WeaponUpgradeOutcome::Upgraded},
                                                Case{{0, 99, true}, 1000, WeaponUpgradeOutcome::Upgraded},
                                                Case{{0, 7, true}, 79, WeaponUpgradeOutcome::TooFewStones},
                                                Case{{0, 100, true}, 99'999, WeaponUpgradeOutcome::TopLevel},
                                                Case{{0, 150, true}, 99'999, WeaponUpgradeOutcome::TopLevel},
                                                Case{{0, -5, true}, 10, WeaponUpgradeOutcome::Upgraded},
                                                Case{{0, -5, true}, 9, WeaponUpgradeOutcome::TooFewStones},
                                                Case{{0, -1, true}, 0, WeaponUpgradeOutcome::TooFewStones},
                                                Case{{9, 0, false}, 99'999, WeaponUpgradeOutcome::Locked}}) {
        SCOPED_TRACE(held.UPGRADE);
        PlayerRecord record;
        record.weapons[epicRod] = held;
        record.userUpgradeStone = stones;
        PlayerRecord expected = record;
        if (outcome == WeaponUpgradeOutcome::Upgraded) {
            expected.weapons[epicRod].UPGRADE = std::max(held.UPGRADE, 0) + 1;
            // The cases that succeed hold exactly the price, so nothing is left.
            expected.userUpgradeStone = 0;
            expected.questTDNow[QuestKey::WeaponUpgrade] = expected.questRPNow[QuestKey::WeaponUpgrade] = 1;
        }
        Balances balances(record, curve);

        EXPECT_EQ(upgradeWeapon(balances, epicRod), outcome);
        EXPECT_EQ(record, expected);
    }
}

TEST(WeaponEffects, AreWholeNumbersWrittenInFullAtEveryLevel) {
    for (const WeaponCode weapon : allOf<WeaponCode>) {
        // One level past the top is included, as a stored level can lie above it.
        for (int level = 0; level <= kTopWeaponLevel + 1; ++level) {
            // Doubles with each weapon and grows by its base with each level: index 2 at level 3
            // gives 4 * 4 = 16, so 16% when owned and 160% when equipped. The shift is done in
            // long long, to leave room for the later weapons.
            const long long own = (1LL << indexOf(weapon)) * (1 + level);
            ASSERT_EQ(equipEffectLine(weapon, level), "장착효과 : +공격력" + std::to_string(own * 10) + "%");
            ASSERT_EQ(haveEffectLine(weapon, level), "보유효과 : +공격력" + std::to_string(own) + "%");
        }
    }
}

TEST(Equipping, TakesAnUnlockedWeaponOnly) {
    PlayerRecord record;
    record.nowequip = "normalCane";
    // Three copies but still locked: owning copies is not enough, and the refusal must leave the
    // old weapon in hand.
    record.weapons[rareRod] = {3, 0, false};
    EXPECT_FALSE(equipWeapon(record, rareRod));
    EXPECT_EQ(record.nowequip, "normalCane");

    record.weapons[rareRod].UNLOCKED = true;
    EXPECT_TRUE(equipWeapon(record, rareRod));
    EXPECT_EQ(record.nowequip, "rareRod");
}

TEST(Costumes, AreWornWhetherOwnedOrNotAndTakenOffAsNo) {
    PlayerRecord record;
    // Nothing has given this record the costume, and it is worn all the same.
    wearCostume(record, CostumeCode::head_incident);
    EXPECT_EQ(record.nowSkin, "head_incident");
    EXPECT_TRUE(wears(record, CostumeCode::head_incident));
    EXPECT_FALSE(wears(record, std::nullopt));

    wearCostume(record, std::nullopt);
    // Wearing nothing is stored as the word "No" and not as an empty text, and `wears` must match
    // it with nullopt.
    EXPECT_EQ(record.nowSkin, "No");
    EXPECT_TRUE(wears(record, std::nullopt));
}

}  // namespace
}  // namespace ew

/*
 * Plays the game by tapping its controls and checks what becomes of weapons and costumes: winning,
 * equipping, composing, upgrading and wearing them. A test prepares the player's record, taps
 * controls by name and then compares three things with each other: the texts and alerts on the
 * screen, the record, and the skins on the character. Record changes made by a test go straight
 * into the running game, so they have to come before the tap that is meant to read them. Checks of
 * alerts count on seeing just those raised since the check before.
 */
#include <ranges>

#include "game/game_scene.h"
#include "support/play.h"

namespace ew {
namespace {

using enum WeaponCode;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Weapons : public Play {
protected:
    // The weapons are put into the record after the start and before the tap, so the inventory is
    // first drawn with them. A state such as {12, 0, false} reads as 12 copies, upgrade level 0,
    // still locked.
    void openInventory(std::initializer_list<std::pair<WeaponCode, WeaponRecord>> held) {
        startWith();
        for (const auto& [weapon, state] : held) record().weapons[weapon] = state;
        tap("OpenInventoryPopUp");
    }

    // Counts whole texts that are equal to this one, so "4/5" is not found inside "24/5".
    std::ptrdiff_t timesShown(const std::string& text) { return std::ranges::count(texts(), text); }
    const std::vector<std::string>& look() { return scene().field.CharacterAnimation->skins(); }
};

TEST_F(Weapons, TheWelcomeGiftBuysADrawThatEndsAsAStrongerWeaponInTheHand) {
    startAsNewPlayer();
    // Taken per level, so that levels gained between the two measurements do not pass for the
    // weapon's strength.
    const auto damage = [this]() -> BigInt {
        return scene().battle.arena.damage.DoAttack(true).damage / record().userLevel;
    };
    // The pause lets the window that a tap opens or closes finish moving before the next control
    // is needed.
    const auto tapAll = [this](std::initializer_list<std::string_view> controls) {
        for (const std::string_view control : controls) {
            tap(control);
            wait(0.7);
        }
    };
    const BigInt before = damage();

    tapAll({"OpenNewUserRewardPopUp", "GetRewardBtn", "RewardPopUp::Close", "CloseNewUserRewardPopUp"});
    tapAll({"OpenGachaPopUp", "btn1(30)", "OpenInventoryPopUp", "AllWeaphoncompositeBtn"});
    EXPECT_EQ(record().userRuby, 0);
    EXPECT_GT(record().questTDNow[QuestKey::WeaponUpgrade], 0);

    // Searches from the last code backwards, which gives the highest unlocked weapon in the order
    // of the enum. The result is dereferenced at once, so at least one weapon has to be unlocked
    // by now.
    const WeaponCode best = *std::ranges::find_if(allOf<WeaponCode> | std::views::reverse,
                                                  [this](WeaponCode code) { return record().weapons[code].UNLOCKED; });
    record().userUpgradeStone = 10;
    tap(call("BtnClick", nameOf(best)));
    tapAll({"InventoryPopUp::OpenUpgradePopUp", "Upgrade", "closeUpgradePopUp", "equipBtn"});
    EXPECT_EQ(record().weapons[best].UPGRADE, 1);
    EXPECT_THAT(look(), ElementsAre("skin_normal", WeaponSkinName(best)));
    EXPECT_GT(damage(), before);
}

TEST_F(Weapons, EquippingChangesTheHandAndIsKept) {
    openInventory({{mysticStaff, {0, 100, true}}});
    EXPECT_TRUE(shows("노멀지팡이"));
    // The inventory opens with the cane selected that is already in the hand, so there is nothing
    // to equip.
    EXPECT_FALSE(canTap("equipBtn"));

    tap("BtnClick(mysticStaff)");
    EXPECT_TRUE(shows("장착효과 : +공격력135559905280%"));
    EXPECT_THAT(overflows(), IsEmpty());
    tap("equipBtn");
    EXPECT_THAT(alerts(), Contains(Alert{"완료!", "해당 무기가 장착되었습니다!"}));
    EXPECT_FALSE(canTap("equipBtn"));
    EXPECT_THAT(look(), ElementsAre("skin_normal", "weapon_mystic4"));

    // After a restart the look can come only from what was saved.
    restart();
    EXPECT_THAT(look(), ElementsAre("skin_normal", "weapon_mystic4"));
}

TEST_F(Weapons, ALockedWeaponShowsItsCopiesAndAllowsNothing) {
    openInventory({{rareRod, {12, 0, false}}});
    tap("BtnClick(rareRod)");
    EXPECT_TRUE(shows("잠긴 무기"));
    // The count stands both in the weapon's cell of the grid and in the selection.
    EXPECT_EQ(timesShown("12/5"), 2);
    EXPECT_FALSE(canTap("equipBtn"));

    for (const char* control : {"OncecompositeBtn", "AllcompositeBtn", "InventoryPopUp::OpenUpgradePopUp"})
        tap(control);
    // Three taps leave a single alert, the one about upgrading. The count of 12 below shows that
    // composing took no copies, though 12 would be enough for two rounds of five.
    EXPECT_THAT(alerts(), ElementsAre(Alert{"잠긴무기!", "잠긴무기는 업그레이드가 불가합니다!"}));
    EXPECT_EQ(record().weapons[rareRod].VALUE, 12);
    EXPECT_FALSE(canTap("InventoryPopUp::Upgrade"));
}

TEST_F(Weapons, ComposingRedrawsTheGridAndTheSelection) {
    openInventory({{normalCane, {24, 0, true}}, {mysticStaff, {5, 0, true}}});
    tap("OncecompositeBtn");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"알림!", "합성에 성공하였습니다!"}));
    // One composing turns five copies into one of the next weapon: 24 - 5 = 19, in the grid and in
    // the selection.
    EXPECT_EQ(timesShown("19/5"), 2);

    tap("AllcompositeBtn");
    EXPECT_THAT(alerts(), IsEmpty());
    // Three more rounds take 19 down to 4. The next weapon has by then received 1 + 3 = 4 copies,
    // so its cell reads the same as the cane's cell and the selection.
    EXPECT_EQ(timesShown("4/5"), 3);
    tap("OncecompositeBtn");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"경고!", "무기가 부족하여 합성이 불가합니다."}));

    tap("BtnClick(mysticStaff)");
    tap("OncecompositeBtn");
    tap("AllcompositeBtn");
    EXPECT_EQ(alerts(), std::vector(2, Alert{"알림!", "최종무기는 합성이 불가합니다."}));
}

TEST_F(Weapons, TheWholeLadderIsComposedToItsEndEvenWhenTheInventoryCloses) {
    // 125 canes become 25, then 5, then 1 normalStaff, which is 25 + 5 + 1 = 31 composings. The
    // five copies of mysticRod, though locked, make one mysticStaff, the 32nd that the quest
    // counts.
    openInventory({{normalCane, {125, 0, true}}, {mysticRod, {5, 0, false}}});
    tap("AllWeaphoncompositeBtn");
    EXPECT_FALSE(canTap("AllWeaphoncompositeBtn"));
    EXPECT_FALSE(canTap("CloseInventoryPopUp"));
    // The inventory's own close button is blocked during the run, so it is left by way of the
    // shop, and the wait lets the run end without it.
    tap("OpenShopPopUp");
    wait(0.6);

    EXPECT_THAT(alerts(), ElementsAre(Alert{"알림!", "전체 무기 합성중입니다..."},
                                      Alert{"알림!", "전체 무기 합성이 완료되었습니다."}));
    EXPECT_EQ(record().weapons[normalStaff], (WeaponRecord{1, 0, true}));
    EXPECT_EQ(record().weapons[mysticStaff], (WeaponRecord{1, 0, true}));
    EXPECT_EQ(record().questTDNow[QuestKey::WeaponUpgrade], 32);
    tap("OpenInventoryPopUp");
    EXPECT_TRUE(canTap("AllWeaphoncompositeBtn"));
    EXPECT_TRUE(canTap("CloseInventoryPopUp"));
}

TEST_F(Weapons, TheUpgradeWindowStopsAtTheTopLevelAndClosesWithTheInventory) {
    openInventory({{mysticStaff, {0, 99, true}}});
    // 999 stones are too few for the step from 99 to 100. The 5000 given later are enough, which
    // separates the refusal for want of stones from the stop at the top level.
    record().userUpgradeStone = 999;
    tap("BtnClick(mysticStaff)");
    tap("InventoryPopUp::OpenUpgradePopUp");
    wait(0.2);
    EXPECT_TRUE(shows("미스틱스태프 업그레이드"));
    EXPECT_FALSE(canTap("BtnClick(normalCane)"));
    tap("InventoryPopUp::Upgrade");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"강화석부족!", "강화석이 부족하여 업그레이드에 실패했습니다!"}));

    record().userUpgradeStone = 5000;
    tap("InventoryPopUp::Upgrade");
    EXPECT_EQ(timesShown("+100"), 3);
    EXPECT_TRUE(shows("최고레벨"));
    EXPECT_FALSE(canTap("InventoryPopUp::Upgrade"));
    EXPECT_THAT(overflows(), IsEmpty());

    // The inventory is open already; after two more taps on its button the upgrade window must not
    // come back with it.
    tap("OpenInventoryPopUp");
    tap("OpenInventoryPopUp");
    EXPECT_FALSE(shows("미스틱스태프 업그레이드"));
}

TEST_F(Weapons, TheUpgradeWindowCanBeOpenedAgainWhileItCloses) {
    openInventory({});
    tap("InventoryPopUp::OpenUpgradePopUp");
    wait(0.2);
    tap("closeUpgradePopUp");
    // No wait comes before this tap, so it falls into the closing that the tap before began. The
    // half second after it lets any rest of that closing run out before the window is closed for
    // good.
    tap("InventoryPopUp::OpenUpgradePopUp");
    wait(0.5);
    tap("closeUpgradePopUp");
    wait(0.2);
    EXPECT_FALSE(shows("노멀지팡이 업그레이드"));
}

TEST_F(Weapons, ACostumeIsTheWholeLookUntilItIsTakenOff) {
    startWith();
    tap("OpenShopPopUp");
    waitUntil([this] { return shows("(시즌1 남은시간 : 89일 11시간)"); }, 1);
    EXPECT_EQ(timesShown("보유중"), 4);
    EXPECT_THAT(overflows(), IsEmpty());

    tap("equip_spring_tea_party");
    // A costume is a single skin that includes the hand, so no weapon skin is listed beside it.
    EXPECT_THAT(look(), ElementsAre("skin_springteatime"));
    restart();
    EXPECT_THAT(look(), ElementsAre("skin_springteatime"));

    tap("OpenShopPopUp");
    tap("unequip_All");
    EXPECT_THAT(look(), ElementsAre("skin_normal", "weapon_4-1"));
    // "No" is how the record writes that no costume is worn.
    EXPECT_EQ(record().nowSkin, "No");
}

TEST_F(Weapons, AnUnknownCostumeIsReportedAndLeavesTheMagicianInSight) {
    registerPlayer();
    // Stored before the game loads, so the unknown name is met during loading. The look falls back
    // to the normal skin and still carries the equipped weapon.
    store({{"skin/nowSkin", "pirate"}, {"getnowequip", "rareRod"}});
    load();
    EXPECT_THAT(alerts(), Contains(Alert{"오류!", "스킨이 존재하지 않습니다."}));
    EXPECT_THAT(look(), ElementsAre("skin_normal", "weapon_2-2"));
}

}  // namespace
}  // namespace ew

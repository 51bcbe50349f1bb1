/*
 * Plays the draw menu through its buttons and checks prices, the results on the cells, the flying
 * icons, automatic drawing and the way from a drawn weapon to higher damage. A test sets the
 * player's ruby, opens the menu, taps a draw or a switch, and then reads the texts, the alerts and
 * the record. Some write the record directly between taps, to reach a state without playing up to
 * it. Amounts of ruby are chosen to run out at a known draw, so a wrong price or an extra round
 * shows in the balance.
 */
#include "app/flying_icons.h"
#include "game/game_scene.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Expected twice in the skill test: when the batch fills the last skill, and again when the switch
// is tapped with nothing left to draw.
const Alert kSkillsFull{"알림!", "스킬을 모두 가지고 있으므로 더 이상 뽑을 수 없습니다."};

class Drawing : public Play {
protected:
    void startWithRuby(int ruby) { startWith({{"rubys", std::to_string(ruby)}}); }

    /// The sum of the "+N" on the cells.
    int resultsShown() {
        int sum = 0;
        for (const std::string& text : texts()) {
            // "+12" adds 12, and a text with no number after the sign adds 0.
            if (text.starts_with('+')) sum += parseInt(text.substr(1)).value_or(0);
        }
        return sum;
    }

    /// Follows the icons of that picture folder until they are gone, and gives where each was last seen.
    std::vector<Vec2> landings(std::string_view folder) {
        // Handles, because the icons are destroyed during the wait and a handle then turns false.
        // The cast below relies on the children of flyingIcons being images.
        std::vector<Handle<Node>> icons;
        for (const auto& icon : scene().context.flyingIcons.children()) {
            if (static_cast<const Image&>(*icon).picture().starts_with(folder)) icons.emplace_back(*icon);
        }
        std::vector<Vec2> places(icons.size());
        waitUntil(
            [&] {
                // A position is copied while its icon lives, so the last copy stays in its slot
                // once the icon is gone.
                for (std::size_t i = 0; i < icons.size(); ++i) {
                    if (icons[i]) places[i] = icons[i]->position;
                }
                return std::ranges::none_of(icons, &Handle<Node>::operator bool);
            },
            0.8);
        return places;
    }

    Vec2 centreOf(std::string_view name) {
        const std::vector<PlacedControl> placed = driver().controls();
        // For a name that is not on screen, find gives the end and at() throws, so a missing
        // button stops the test.
        return placed.at(std::ranges::find(placed, name, &PlacedControl::name) - placed.begin()).rect.centre();
    }
};

TEST_F(Drawing, ABatchShowsItsResultsForASecondAndLocksOnlyItsOwnButtons) {
    // The batch of 300 takes 50,000 and leaves 4,999, which is too little for a batch of 30.
    startWithRuby(54'999);
    record().userWeaponGachaCount = 800;
    tap("OpenGachaPopUp");
    EXPECT_TRUE(shows("34.520%"));
    tap("btn1(300)");

    EXPECT_EQ(resultsShown(), 300);
    // 800 + 300 = 1,100 draws; level 2 starts at 1,000, so 100 of the next 2,000 are done.
    EXPECT_TRUE(shows("    무기 뽑기 Lv.2"));
    EXPECT_TRUE(shows("다음 무기 레벨까지 (100/2000)"));
    EXPECT_TRUE(shows("25.040%"));
    EXPECT_FALSE(canTap("btn1(30)"));
    EXPECT_TRUE(canTap("btn3(30)"));
    EXPECT_THAT(overflows(), IsEmpty());

    tap("CloseGachaPopUp");
    wait(1.1);
    tap("OpenGachaPopUp");
    EXPECT_EQ(resultsShown(), 0);
    alerts();
    tap("btn1(30)");
    EXPECT_THAT(alerts(), Contains(Alert{"알림!", "루비가 부족합니다."}));
    EXPECT_EQ(record().userRuby, 4'999);
}

TEST_F(Drawing, EachResultFliesToTheMenuUnderWhichItIsUsed) {
    startWithRuby(107'000);
    tap("OpenGachaPopUp");
    wait(0.3);
    for (const auto& [draw, folder, menu] : {std::array{"btn1(30)", "weapons/", "InventoryPopUp::OpenInventoryPopUp"},
                                             {"btn2(30)", "skills/", "SkillPopUp::OpenSkillPopUp"},
                                             {"btn3(30)", "relics/", "UpgradePopUp::OpenUpgradePopUp"}}) {
        SCOPED_TRACE(draw);
        // A finer pace than the game's own, so that the last sight of an icon is close to its end.
        scene().context.time.targetFrameRate = 1000;
        tap(draw);
        const std::vector<Vec2> places = landings(folder);
        EXPECT_EQ(places.size(), 30u);
        const Vec2 target = centreOf(menu);
        // The last sight of an icon comes shortly before its end, so it is near the button's
        // centre and need not be on it.
        for (const Vec2 place : places) EXPECT_LT((place - target).length(), 28);
    }
}

TEST_F(Drawing, AutomaticDrawingRepeatsUntilTheRubyRunsOut) {
    // A round of 30 relics costs 2,000: the balance goes from 7,000 to 5,000, 3,000 and 1,000, and
    // the next round is refused.
    startWithRuby(7'000);
    tap("OpenGachaPopUp");
    tap("OnRelicsToggleChanged");
    EXPECT_TRUE(shows("자동뽑기 활성화됨"));
    EXPECT_EQ(record().userRuby, 5'000);

    // Off and on within the same second: the cells of both rounds are still up, 30 + 30 = 60.
    tap("OnRelicsToggleChanged");
    tap("OnRelicsToggleChanged");
    EXPECT_EQ(resultsShown(), 60);
    wait(1.2);
    EXPECT_EQ(record().userRuby, 1'000);
    EXPECT_TRUE(shows("자동뽑기 활성화됨")) << "a second routine would have run out by now";

    wait(1.1);
    EXPECT_THAT(alerts(), Contains(Alert{"알림!", "루비가 부족하여 자동뽑기가 중단되었습니다."}));
    EXPECT_FALSE(shows("자동뽑기 활성화됨"));
}

TEST_F(Drawing, AnotherMenuEndsAllAutomaticDrawing) {
    startWithRuby(1'000'000);
    tap("OpenGachaPopUp");
    for (const char* toggle : {"OnDrawToggleChanged", "OnSkillToggleChanged", "OnRelicsToggleChanged"}) tap(toggle);
    tap("OpenInventoryPopUp");
    // Longer than the pause between rounds, so a routine left running would have charged again.
    // 107,000 pays for one round of all three kinds.
    wait(2);
    tap("OpenGachaPopUp");
    EXPECT_FALSE(shows("자동뽑기 활성화됨"));
    EXPECT_EQ(record().userRuby, 1'000'000 - 107'000);
}

TEST_F(Drawing, FillingTheLastSkillShowsWhatWasDrawnAndEndsSkillDraws) {
    startWithRuby(100'000);
    // Two skills at level 50 can no longer be drawn, and the other three share the chance: 100 / 3
    // = 33.33333%.
    record().skills = {{{{50, 0}, {50, 0}, {1, 0}, {1, 0}, {1, 0}}}};
    tap("OpenGachaPopUp");
    EXPECT_EQ(std::ranges::count(texts(), "33.33333%"), 3);
    EXPECT_EQ(std::ranges::count(texts(), "0%"), 2);
    tap("OpenGachaPopUp");

    // One skill is a level short of full, so the batch ends after two results instead of 30 and
    // the switch goes off by itself.
    record().skills = {{{{50, 0}, {50, 0}, {50, 0}, {50, 0}, {49, 0}}}};
    tap("OpenGachaPopUp");
    tap("OnSkillToggleChanged");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"알림!", "스킬이 최대 레벨이므로 루비로 교환됩니다"}, kSkillsFull));
    EXPECT_EQ(resultsShown(), 2);
    EXPECT_FALSE(shows("자동뽑기 활성화됨"));

    wait(1.2);
    tap("RewardPopUp::Close");
    EXPECT_FALSE(canTap("btn2(3)"));
    tap("OnSkillToggleChanged");
    EXPECT_THAT(alerts(), Contains(kSkillsFull));
    EXPECT_EQ(record().userRuby, 103'333);
}

TEST_F(Drawing, ANewPlayerTurnsTheWelcomeGiftIntoAStrongerWeapon) {
    startAsNewPlayer();
    // Divided by the player's level, so that levels gained in battle meanwhile do not pass for the
    // weapon's effect.
    const BigInt damageBefore = scene().battle.arena.damage.DoAttack(true).damage / record().userLevel;
    tap("OpenNewUserRewardPopUp");
    tap("NewUserRewardPopUp::GetRewardBtn");
    closePopUps();

    tap("OpenGachaPopUp");
    tap("btn1(30)");
    tap("OpenInventoryPopUp");
    tap("AllWeaphoncompositeBtn");
    wait(1);
    // Ends as the last unlocked weapon in the order of WeaponCode, which therefore has to run from
    // weak to strong for the comparison below.
    WeaponCode best = WeaponCode::normalCane;
    for (const WeaponCode weapon : allOf<WeaponCode>) {
        EXPECT_LT(record().weapons[weapon].VALUE, 5) << nameOf(weapon);
        if (record().weapons[weapon].UNLOCKED) best = weapon;
    }
    tap(call("BtnClick", nameOf(best)));
    tap("equipBtn");
    const BigInt damageEquipped = scene().battle.arena.damage.DoAttack(true).damage / record().userLevel;
    record().userUpgradeStone = 10;
    tap("InventoryPopUp::OpenUpgradePopUp");
    tap("InventoryPopUp::Upgrade");

    EXPECT_THAT(scene().field.CharacterAnimation->skins(), ElementsAre("skin_normal", WeaponSkinName(best)));
    EXPECT_GT(damageEquipped, damageBefore);
    EXPECT_GT(scene().battle.arena.damage.DoAttack(true).damage / record().userLevel, damageEquipped);
}

}  // namespace
}  // namespace ew

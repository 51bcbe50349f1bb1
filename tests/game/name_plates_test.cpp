// Name plates and numbers in a crowd.

#include <ranges>

#include "battle/view/enemy_view.h"
#include "game/fight.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

// Packs the monsters around the magician, hits each once so that its plate and a number appear,
// and then judges a single drawing of the scene.
TEST_F(Fight, InACrowdTheNamePlatesDoNotOverlapAndTheNumbersStandAboveThem) {
    startWith();
    const std::vector<Handle<Enemy>> crowd = arena().living();
    const Vec2 heart = battle().magician.position();
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        // Enough to survive the hit below; a dead monster would take its plate with it.
        crowd[i]->hp = BigInt(kOverwhelming);
        // Rows of six, half a unit apart. Both i % 6 and i / 6 are whole numbers: monster 7 is in
        // column 1 of row 1 and lands at (-0.75, -0.5) from the magician.
        crowd[i]->moveTo(heart + Vec2{static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2} * 0.5f);
        crowd[i]->attacked(arena().damage.DoAttack(true));
    }
    wait(0.3);

    // Taken first, because it draws the stage, and the places and opacities read below should be
    // those of this drawing.
    const std::vector<std::string> shown = texts();
    // A cast to a reference throws if the view is of another kind, so a wrong view cannot pass
    // unnoticed.
    const auto plateOf = [](const Enemy& enemy) { return dynamic_cast<const EnemyView&>(*enemy.view).plate(); };
    std::vector<Rect> plates;
    std::vector<std::string> names;
    int overlaps = 0;
    for (const Handle<Enemy>& enemy : crowd) {
        const Node& plate = *plateOf(*enemy);
        if (!plate.shown() || plate.opacity <= 0) continue;
        const Rect place = plate.toCanvas().bounds(plate.box());
        // Compares with the plates already collected, so each pair is counted once and no plate
        // meets itself.
        overlaps += static_cast<int>(
            std::ranges::count_if(plates, [&](const Rect& other) { return !place.intersection(other).empty(); }));
        plates.push_back(place);
        names.push_back(monsterName(scene().context.stage.art(), enemy->plan));
    }
    EXPECT_EQ(overlaps, 0);
    // Those over the magician's face are not drawn either.
    EXPECT_GE(plates.size(), crowd.size() / 4) << "more are hidden than need be";
    const Rig& magician = *scene().field.CharacterAnimation;
    const Skeleton& figure = *scene().context.stage.art().rig("Character");
    // A point halfway between the figure's origin and its head, brought from the rig's coordinates
    // to the canvas, where the plates were measured.
    const Vec2 eyes = magician.toCanvas()(Vec2{0, (figure.head.y - figure.origin.y) / 2});
    EXPECT_TRUE(std::ranges::none_of(plates, [&](const Rect& plate) { return plate.grown(20).contains(eyes); }));

    // The texts come in the order in which they are drawn.
    const auto lastPlate = std::ranges::find_first_of(shown | std::views::reverse, names);
    // Finds the number by its text, which relies on DoAttack(true) giving the same damage here as
    // in the hits above.
    const auto firstNumber = std::ranges::find(shown, GetText(arena().damage.DoAttack(true).damage, 2));
    ASSERT_NE(firstNumber, shown.end());
    // base() of the reversed search points just past the last plate's name. If that name has index
    // 9, the first number must have index 10 or more.
    EXPECT_LE(lastPlate.base() - shown.begin(), firstNumber - shown.begin()) << "a number is drawn under a plate";

    // Does not keep the plate alive; it turns false when the plate is destroyed.
    const Handle<const Node> plate(*plateOf(*crowd.front()));
    // Damage equal to the remaining health kills it.
    crowd.front()->attacked({crowd.front()->hp});
    texts();
    frames();
    EXPECT_FALSE(plate) << "a plate outlives its monster";
}

// Watches a walking crowd for ten seconds and compares each frame with those before, to catch
// plates that flicker or swap places.
TEST_F(Fight, InAWanderingCrowdAtSpeedNoNamePlateBlinksAndNoSpotChangesHands) {
    startWith({{"UserPromote", 18}, {"nowmap", "Forest1Round8"}});
    tap("setGameSpeed5x");
    texts();
    // Each shows its plate from its first hit on; with the dragon idle, the crowd then walks about.
    battle().magician.pace.maxAttackCount = 0;
    const std::vector<Handle<Enemy>> crowd = arena().living();
    const Vec2 heart = battle().magician.position();
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        crowd[i]->moveTo(heart + Vec2{static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2} * 0.6f);
        crowd[i]->attacked(arena().damage.DoAttack(true));
    }
    // Lets the plates and numbers of the hits settle before the watch begins.
    wait(1.5);

    struct Drawn {
        Rect place;
        bool fresh;
    };
    constexpr int kFramesASecond = 10;
    // Far enough back that a plate's first appearance counts as fresh but not as a blink.
    std::vector<int> lastDrawn(crowd.size(), -100);
    std::vector<Drawn> before;
    int blinks = 0;
    int handovers = 0;
    int drawnInAll = 0;
    for (int frame = 0; frame < 10 * kFramesASecond; ++frame) {
        wait(1.0 / kFramesASecond);
        texts();
        std::vector<Drawn> now;
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            const Node& plate = *dynamic_cast<const EnemyView&>(*crowd[i]->view).plate();
            if (!plate.shown() || plate.opacity <= 0) continue;
            // A plate last drawn in frame 20 blinks if it returns in frame 22 to 30. In frame 21
            // it was never gone, and from 31 on it was away long enough.
            if (lastDrawn[i] < frame - 1 && lastDrawn[i] >= frame - kFramesASecond) ++blinks;
            // Has to be worked out before lastDrawn is updated on the next line.
            now.push_back({plate.toCanvas().bounds(plate.box()), lastDrawn[i] < frame - 1});
            lastDrawn[i] = frame;
        }
        drawnInAll += static_cast<int>(now.size());
        // A plate that comes where another monster's was a frame ago makes the label there change hands.
        for (const Drawn& come : now) {
            if (!come.fresh) continue;
            handovers += static_cast<int>(std::ranges::count_if(before, [&](const Drawn& gone) {
                // Half of the newcomer's area must be shared: for a plate of 100 by 20, at least
                // 1000. The newcomer cannot match itself, as a fresh plate was not drawn in the
                // frame before.
                const Rect common = come.place.intersection(gone.place);
                return !common.empty() && common.w * common.h >= come.place.w * come.place.h / 2;
            }));
        }
        before = std::move(now);
    }
    EXPECT_EQ(blinks, 0) << "a plate came back within a second of vanishing";
    EXPECT_EQ(handovers, 0);
    // 100 frames with 8 plates each, so 800. Without this, hiding all plates would pass the two
    // checks above.
    EXPECT_GE(drawnInAll, 100 * 8) << "fewer than 8 plates are drawn at a time";
}

}  // namespace
}  // namespace ew

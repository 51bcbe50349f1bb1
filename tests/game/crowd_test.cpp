// The battle as it is drawn in a late-game crowd at speed: whether its numbers and its magician can be read.

#include <fmt/core.h>

#include "battle/battle.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/engine/effects.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "support/play.h"

namespace ew {
namespace {

/// A tier and a round where the late game is crowded and its hits are long numbers.
struct Case {
    int tier;
    std::string_view round;
};

constexpr Case kCases[] = {{1, "Forest1Round8"}, {9, "Crystalcave1Round5"}, {18, "SnowMountainRound13"}};

void collectNumbers(const Node& node, std::vector<const FloatingNumbers*>& found) {
    if (!node.shown()) return;
    if (const auto* numbers = dynamic_cast<const FloatingNumbers*>(&node)) found.push_back(numbers);
    for (const auto& child : node.children()) collectNumbers(*child, found);
}

struct Crowd : Play, testing::WithParamInterface<Case> {
    Stage& stage() { return scene().context.stage; }

    /// At speed 5, a crowd that the dragon cannot kill stands around the magician, and each hit is a long number.
    void gather(const Case& where) {
        startWith({{"UserPromote", where.tier}, {"nowmap", std::string(where.round)}, {"playerBasePowerLevel", 3000}});
        tap("setGameSpeed5x");
        for (const Handle<Enemy>& enemy : scene().battle.arena.living()) enemy->hp = BigInt("1" + std::string(30, '0'));
    }

    /// Brings the crowd back around her, in rows of five, as close as their plates let numbers stand side by side.
    void press() {
        const std::vector<Handle<Enemy>> crowd = scene().battle.arena.living();
        const Vec2 heart = scene().battle.magician.position();
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            crowd[i]->moveTo(heart +
                             Vec2{(static_cast<float>(i % 5) - 2) * 1.25f, (static_cast<float>(i / 5) - 2.5f) * 1.6f});
        }
    }

    /// What every number drawn in this frame covers on the canvas, a number and its tag apart.
    std::vector<std::vector<Rect>> drawnNumbers() {
        std::vector<const FloatingNumbers*> layers;
        collectNumbers(stage().root(), layers);
        std::vector<std::vector<Rect>> drawn;
        for (const FloatingNumbers* layer : layers) {
            const Transform toCanvas = layer->toCanvas();
            for (const FloatingNumbers::Drawn& number : layer->drawn()) {
                drawn.push_back({toCanvas.bounds(number.number)});
                if (number.tag) drawn.back().push_back(toCanvas.bounds(*number.tag));
            }
        }
        return drawn;
    }

    Offscreen screen;
};

TEST_P(Crowd, NoTwoNumbersTouchAtAnyMomentOfTheirLife) {
    gather(GetParam());
    wait(1);
    constexpr int kFrames = 300;
    int drawn = 0;
    int touching = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % 30 == 0) press();
        frames(1);
        screen.draw(stage());
        const std::vector<std::vector<Rect>> numbers = drawnNumbers();
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                for (const Rect& one : numbers[i]) {
                    // Boxes that share an edge touch.
                    touching += static_cast<int>(std::ranges::count_if(
                        numbers[j], [&](const Rect& other) { return !one.grown(1).intersection(other).empty(); }));
                }
            }
        }
        drawn += static_cast<int>(numbers.size());
    }
    EXPECT_EQ(touching, 0) << "pairs of boxes in " << kFrames << " frames";
    // The crowd is hit all along, and a few numbers are read at a time.
    EXPECT_GE(drawn, 2 * kFrames);
}

INSTANTIATE_TEST_SUITE_P(Tiers, Crowd, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
    return fmt::format("Tier{}", info.param.tier);
});

}  // namespace
}  // namespace ew

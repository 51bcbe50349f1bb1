// The battle as it is drawn in a late-game crowd at speed: whether its numbers and its magician can be read.

#include <fmt/core.h>

#include "battle/battle.h"
#include "battle/view/enemy_view.h"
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

void PrintTo(const Case& where, std::ostream* out) {
    *out << "tier " << where.tier << " in " << where.round;
}

constexpr Case kCases[] = {{1, "Forest1Round8"}, {9, "Crystalcave1Round5"}, {18, "SnowMountainRound13"}};

/// Leaves out of the picture all but `kept`, what it holds and what holds it, and gives what it left out.
std::vector<Node*> eclipseAllBut(Node& node, const Node& kept) {
    std::vector<Node*> left;
    if (&node == &kept) return left;
    const bool holds = [&] {
        for (const Node* above = kept.parent(); above; above = above->parent()) {
            if (above == &node) return true;
        }
        return false;
    }();
    if (!holds) {
        if (!node.eclipsed) left.push_back(&node);
        node.eclipsed = true;
        return left;
    }
    for (const auto& child : node.children()) {
        const std::vector<Node*> more = eclipseAllBut(*child, kept);
        left.insert(left.end(), more.begin(), more.end());
    }
    return left;
}

void collectNumbers(const Node& node, std::vector<const FloatingNumbers*>& found) {
    if (!node.shown()) return;
    if (const auto* numbers = dynamic_cast<const FloatingNumbers*>(&node)) found.push_back(numbers);
    for (const auto& child : node.children()) collectNumbers(*child, found);
}

struct Field : Play {
    Stage& stage() { return scene().context.stage; }

    /// At speed 5, a crowd that the dragon cannot kill stands around the magician, and each hit is a long number.
    void gather(const Case& where) {
        startWith({{"UserPromote", where.tier}, {"nowmap", std::string(where.round)}, {"playerBasePowerLevel", 3000}});
        tap("setGameSpeed5x");
        for (const Handle<Enemy>& enemy : scene().battle.arena.living()) enemy->hp = BigInt("1" + std::string(30, '0'));
    }

    /// Brings the crowd back around her in rows of `across`, `apart` metres from one to the next.
    void press(int across, Vec2 apart) {
        const std::vector<Handle<Enemy>> crowd = scene().battle.arena.living();
        const auto rows = static_cast<float>((crowd.size() + across - 1) / across);
        const Vec2 heart = scene().battle.magician.position();
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            const float column = static_cast<float>(i % across) - (across - 1) / 2.f;
            const float row = static_cast<float>(i / across) - (rows - 1) / 2;
            crowd[i]->moveTo(heart + Vec2{column * apart.x, row * apart.y});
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

    /// Of the pixels of the magician's face, the share that something drawn over her hides in this frame.
    double hiddenShareOfHerFace() {
        Rig& her = *scene().field.CharacterAnimation;
        const Rect face = her.toCanvas().bounds(kFace);
        const auto pixels = [&] {
            screen.draw(stage());
            std::vector<std::uint32_t> seen;
            for (int y = static_cast<int>(face.y); y < static_cast<int>(face.bottom()); ++y) {
                for (int x = static_cast<int>(face.x); x < static_cast<int>(face.right()); ++x) {
                    const Vec2 last = kCanvas - Vec2{1, 1};
                    seen.push_back(screen.pixel(std::clamp(x, 0, static_cast<int>(last.x)),
                                                std::clamp(y, 0, static_cast<int>(last.y))));
                }
            }
            return seen;
        };
        const auto withoutHer = [&] {
            her.eclipsed = true;
            std::vector<std::uint32_t> seen = pixels();
            her.eclipsed = false;
            return seen;
        };
        const std::vector<std::uint32_t> all = pixels();
        const std::vector<std::uint32_t> allButHer = withoutHer();
        const std::vector<Node*> left = eclipseAllBut(stage().root(), her);
        const std::vector<std::uint32_t> alone = pixels();
        const std::vector<std::uint32_t> nothing = withoutHer();
        for (Node* node : left) node->eclipsed = false;
        int own = 0;
        int hidden = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (alone[i] == nothing[i]) continue;
            ++own;
            // Drawn over, the pixel neither changes with her nor has her colour (she may have that of the field).
            hidden += all[i] == allButHer[i] && all[i] != alone[i];
        }
        return own == 0 ? 1 : static_cast<double>(hidden) / own;
    }

    /// From her feet: from the brim of her hat to her chin.
    static constexpr Rect kFace{-40, -104, 80, 60};

    Offscreen screen;
};

TEST_F(Field, APlateThatComesOverTheMagiciansFaceGoesAtOnce) {
    gather(kCases[0]);
    Enemy& monster = *scene().battle.arena.living().front();
    const Vec2 aside = scene().battle.magician.position() + Vec2{3, 0};
    monster.moveTo(aside);
    monster.attacked(scene().battle.arena.damage.DoAttack(true));
    const Node& plate = *dynamic_cast<const EnemyView&>(*monster.view).plate();
    for (int frame = 0; frame < 30; ++frame) {
        monster.moveTo(aside);
        frames(1);
        screen.draw(stage());
    }
    ASSERT_EQ(plate.opacity, 1);
    monster.moveTo(scene().battle.magician.position());
    frames(1);
    screen.draw(stage());
    EXPECT_EQ(plate.opacity, 0);
}

struct Crowd : Field, testing::WithParamInterface<Case> {};

TEST_P(Crowd, NoTwoNumbersTouchAtAnyMomentOfTheirLife) {
    gather(GetParam());
    wait(1);
    constexpr int kFrames = 300;
    int drawn = 0;
    int touching = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // As close as their plates let the numbers of neighbours stand side by side.
        if (frame % 30 == 0) press(5, {1.25f, 1.6f});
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

TEST_P(Crowd, NothingHidesTheMagiciansFaceAndTheMonstersStillStandByDepth) {
    gather(GetParam());
    wait(1);
    double most = 0;
    for (int glance = 0; glance < 50; ++glance) {
        // Pressing on her from every side.
        if (glance % 5 == 0) press(6, {0.6f, 0.6f});
        wait(0.1);
        most = std::max(most, hiddenShareOfHerFace());
    }
    EXPECT_LT(most, 0.01) << "of her face was hidden at a glance";

    // Those further down the field stand in front.
    const Node& figures = *scene().battle.arena.living().front()->view->parent();
    std::vector<float> depths;
    for (const auto& child : figures.children()) {
        if (dynamic_cast<const EnemyView*>(child.get())) depths.push_back(child->position.y);
    }
    EXPECT_EQ(depths.size(), scene().battle.arena.living().size());
    EXPECT_TRUE(std::ranges::is_sorted(depths));
}

INSTANTIATE_TEST_SUITE_P(Tiers, Crowd, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
    return fmt::format("Tier{}", info.param.tier);
});

}  // namespace
}  // namespace ew

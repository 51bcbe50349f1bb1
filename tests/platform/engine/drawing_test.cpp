/*
 * Draws a stage into a window without a screen and checks the result by single pixels or by a
 * fingerprint of the whole picture. Most tests change one thing and ask whether the picture
 * becomes different, stays the same or equals that of a simpler stage. Time moves only through
 * wait(), so two pictures taken without a wait between them show the same moment. The tests of
 * floating numbers also compare the areas that the numbers report with what was drawn.
 */
#include <set>

#include "platform/engine/effects.h"
#include "platform/engine/on_stage.h"
#include "platform/engine/rig.h"
#include "platform/engine/window.h"
#include "support/heard_errors.h"

namespace ew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Drawing : public OnStage {
protected:
    // The same colour is given twice, so the background has one colour throughout and a single
    // pixel is enough to recognise it.
    static Make<Node> filled(std::uint32_t color) { return make().background({rgb(color), rgb(color)}); }

    Rig& addMagician() { return add(make<Rig>("Character")); }

    // Draws the stage as it is now, so equal results stand for equal pictures.
    std::uint64_t picture() {
        screen.draw(stage);
        return screen.fingerprint();
    }

    Offscreen screen{360, 640};
};

TEST_F(Drawing, GoesByOrderAndIsClipped) {
    // Added first but drawn on top because of its order. The 600 wide child is clipped to 200,
    // which is 100 to each side of the middle and 50 pixels at this window's half scale; pixel 50
    // already shows the blue.
    add(stack(filled(0xff0000).size(600)).size(200).clipped().order(1));
    add(filled(0x0000ff));
    screen.draw(stage);
    EXPECT_EQ(screen.pixel(180 + 49, 320), 0xff0000);
    EXPECT_EQ(screen.pixel(180 + 50, 320), 0x0000ff);
}

TEST_F(Drawing, TheCanvasKeepsItsShapeInTheMiddleOfAnyWindow) {
    add(filled(0x00ff00));
    // At a height of 320 the canvas is 320 * 360 / 640 = 180 wide, which leaves (400 - 180) / 2 =
    // 110 pixels on each side. It covers columns 110 to 289.
    Offscreen wide(400, 320);
    wide.draw(stage);
    for (const int x : {110, 289}) EXPECT_EQ(wide.pixel(x, 0), 0x00ff00);
    for (const int x : {109, 290}) EXPECT_NE(wide.pixel(x, 0), 0x00ff00);
}

TEST_F(Drawing, ASteadyFrameMakesNoTexture) {
    addMagician().setBool("isMoving", true);
    add(make<Particles>(ParticleStyle{.picture = "effects/ember"})).play();
    add(image("icons/coinImg").size(64).watch([&](Node& coin) { coin.rotation = static_cast<float>(time.steps()); }));
    add(liveLabel([&] { return std::to_string(time.steps()); }, {24, kWhite, kBlack})
            .background({kWhite, kBlack, 12})
            .size(200, 60));
    const auto texturesOf = [&](int frames) {
        const std::uint64_t before = screen.texturesMade();
        for (int i = 0; i < frames; ++i) {
            wait(0.02);
            screen.draw(stage);
        }
        return screen.texturesMade() - before;
    };
    // The first 150 frames may fill the caches. The next 150 must manage with them, although the
    // coin keeps turning and the label shows a new number at each step.
    EXPECT_GT(texturesOf(150), 0);
    EXPECT_EQ(texturesOf(150), 0);
}

TEST_F(Drawing, ARigLooksDifferentForEachOfItsSettings) {
    Rig& magician = addMagician();
    wait(0.2);
    std::set<std::uint64_t> seen{picture()};
    // The changes add up, and each must give a picture not seen before in this test. The last one
    // changes no setting: the rig has to move with time alone.
    const std::function<void()> changes[] = {
        [&] {
            magician.setSkins({"skin_normal", "weapon_4-1"});
        },
        [&] {
            magician.setSkins({"skin_roseball", "weapon_4-1"});
        },
        [&] { magician.setBool("isMoving", true); },
        [&] { magician.mirrored = true; },
        [&] { magician.glowing = true; },
        [&] { wait(0.1); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_TRUE(seen.insert(picture()).second) << "change " << &change - changes;
    }
}

TEST_F(Drawing, ATriggerPlaysOnceAndGivesWayAgain) {
    Rig& attacker = addMagician();
    Rig& idler = addMagician();
    // Draws the two rigs one at a time and compares them. The idle rig passes through the same
    // time, so a difference comes from the attack and not from the idle movement.
    const auto lookAlike = [&] {
        const auto alone = [&](Rig& rig) {
            attacker.setVisible(&rig == &attacker);
            idler.setVisible(&rig == &idler);
            return picture();
        };
        return alone(attacker) == alone(idler);
    };
    attacker.setTrigger("Attack");
    wait(0.1);
    EXPECT_FALSE(lookAlike());
    // By now the attack is over, and the attacker must be back in step with the idle rig.
    wait(2);
    EXPECT_TRUE(lookAlike());
}

TEST_F(Drawing, WhatIsMissingIsLoggedOnceAndDrawsNothing) {
    const HeardErrors errors;
    const std::uint64_t empty = picture();
    add(image("icons/nothing").size(64));
    add(make<Rig>("Nobody"));
    add(make<Rig>("Character", std::vector<std::string>{"skin_none"}));
    // Drawn once here and again in the check below, so an error repeated with every frame would
    // add lines to the three expected ones.
    picture();
    EXPECT_EQ(picture(), empty);
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("icons/nothing"), HasSubstr("Nobody"), HasSubstr("skin_none")));
}

TEST_F(Drawing, ANumberGivesWayToOneThatComesNearItAndToWhatIsKeptClear) {
    FloatingNumbers& numbers = add(make<FloatingNumbers>());
    const TextStyle style{40, kWhite};
    const float wide = TextBlock(RichText::fromPlain("288"), style, stage.fonts(), kCanvas.x).size().x;
    // Shows the numbers in the given order, the last being the newest, and draws them at age 0,
    // while they are still popping up.
    const auto drawnAt = [&](std::vector<float> places) {
        numbers.clear();
        for (const float x : places) numbers.show({.text = "288", .style = style, .at = {x, 0}});
        return picture();
    };
    const std::uint64_t empty = picture();

    // Side by side with a hair between them, two would read as "288288": the newer is drawn.
    EXPECT_EQ(drawnAt({0, wide + 4}), drawnAt({wide + 4}));
    // Clear of each other at their size, but they touch while they pop up.
    EXPECT_EQ(drawnAt({0, wide + 30}), drawnAt({wide + 30}));
    // At 1.4 widths and 20 more the two stay apart even while popping up, so the older one
    // remains.
    EXPECT_NE(drawnAt({0, wide * 1.4f + 20}), drawnAt({wide * 1.4f + 20}));

    numbers.clear();
    // A small area in the middle of the number is enough to keep the whole number from being
    // drawn.
    numbers.keepClear = {Rect::around({0, 0}, {4, 4})};
    numbers.show({.text = "288", .style = style});
    EXPECT_EQ(picture(), empty);
}

TEST_F(Drawing, ANumberAtTheEdgeOfTheScreenIsDrawnWhole) {
    FloatingNumbers& numbers = add(make<FloatingNumbers>());
    // Placed with its middle on the left or right edge, half of the number would be cut off if it
    // were not moved inwards.
    for (const float x : {-kCanvas.x / 2, kCanvas.x / 2}) {
        SCOPED_TRACE(x);
        numbers.clear();
        numbers.show({.text = "4만8960",
                      .style = {28, kWhite, rgb(0x2b1d3a)},
                      .at = {x, 0},
                      .tag = "2X",
                      .tagStyle = {22, kWhite, rgb(0x2b1d3a)},
                      .tagOffset = {0, -27}});
        for (const double age : {0.0, 0.2}) {
            wait(age);
            // The areas are asked for after drawing, so that they belong to the frame at this age.
            picture();
            const std::vector<FloatingNumbers::Drawn> drawn = numbers.drawn();
            ASSERT_EQ(drawn.size(), 1);
            for (const Rect& part : {drawn[0].number, *drawn[0].tag}) {
                const Rect onScreen = numbers.toCanvas().bounds(part);
                EXPECT_GE(onScreen.x, 0);
                EXPECT_LE(onScreen.right(), kCanvas.x);
            }
        }
    }
}

TEST_F(Drawing, WhatANumberSaysItCoversHoldsAllThatItDrawsAndLittleMore) {
    FloatingNumbers& numbers = add(make<FloatingNumbers>());
    Offscreen full;
    full.draw(stage);
    // The number is not there yet, so this is the plain ground, and any pixel that differs from it
    // later counts as ink.
    const std::uint32_t ground = full.pixel(0, 0);
    numbers.show({.text = "4만8960",
                  .style = {28, rgb(0xffd95a), rgb(0x2b1d3a)},
                  .tag = "2X",
                  .tagStyle = {22, rgb(0xff6470), rgb(0x2b1d3a)},
                  .tagOffset = {0, -27}});
    // The waits add up, so the number is measured after 0, 0.04 and 0.24 seconds, while it pops up
    // and afterwards.
    for (const double age : {0.0, 0.04, 0.2}) {
        SCOPED_TRACE(age);
        wait(age);
        full.draw(stage);
        // Starts inside out, so that the first inked pixel sets all four sides.
        Rect ink{1e9, 1e9, 0, 0};
        float right = -1e9;
        float bottom = -1e9;
        for (int y = 0; y < static_cast<int>(kCanvas.y); ++y) {
            for (int x = 0; x < static_cast<int>(kCanvas.x); ++x) {
                if (full.pixel(x, y) == ground) continue;
                ink.x = std::min(ink.x, static_cast<float>(x));
                ink.y = std::min(ink.y, static_cast<float>(y));
                // Pixel x covers the range from x to x + 1, so the right and bottom sides lie one
                // further than the last inked pixel.
                right = std::max(right, x + 1.f);
                bottom = std::max(bottom, y + 1.f);
            }
        }
        ink.w = right - ink.x;
        ink.h = bottom - ink.y;
        const std::vector<FloatingNumbers::Drawn> drawn = numbers.drawn();
        ASSERT_EQ(drawn.size(), 1);
        ASSERT_TRUE(drawn[0].tag);
        const Transform toCanvas = numbers.toCanvas();
        const Rect number = toCanvas.bounds(drawn[0].number);
        const Rect tag = toCanvas.bounds(*drawn[0].tag);
        const float left = std::min(number.x, tag.x);
        // The tag sits above the number, so the top comes from the tag and the bottom from the
        // number.
        const Rect both{left, tag.y, std::max(number.right(), tag.right()) - left, number.bottom() - tag.y};
        EXPECT_LE(both.x, ink.x);
        EXPECT_LE(both.y, ink.y);
        EXPECT_GE(both.right(), ink.right());
        EXPECT_GE(both.bottom(), ink.bottom());
        // The reported area may exceed the ink by 8 in total per direction, so that it does not
        // push away numbers that are not really touched.
        EXPECT_LE(both.w, ink.w + 8);
        EXPECT_LE(both.h, ink.h + 8);
    }
}

TEST_F(Drawing, ANumberGivesWayOnlyToOneThatLandsOnIt) {
    FloatingNumbers& numbers = add(make<FloatingNumbers>());
    const TextStyle style{40, kWhite};
    numbers.show({.text = "11", .style = style});
    const std::uint64_t alone = picture();
    numbers.clear();
    // The older number takes its tag with it when it gives way: the picture must equal that of
    // "11" alone.
    numbers.show({.text = "8888", .style = style, .tag = "2X", .tagStyle = style, .tagOffset = {0, -40}});
    numbers.show({.text = "11", .style = style});
    EXPECT_EQ(picture(), alone);
    numbers.clear();
    // Moved 100 away, the older number is not touched and stays.
    numbers.show({.text = "8888", .style = style, .at = {0, 100}});
    numbers.show({.text = "11", .style = style});
    EXPECT_NE(picture(), alone);
}

TEST_F(Drawing, EffectsLeaveNothingBehindAndDoNotPileUp) {
    const std::uint64_t empty = picture();
    FloatingNumbers& numbers = add(make<FloatingNumbers>(3));
    // With room for three, the newest push out the oldest, so 97, 98 and 99 are left of the
    // hundred.
    for (int i = 0; i < 100; ++i) numbers.show({.text = std::to_string(i)});
    add(make<Particles>(ParticleStyle{.picture = "effects/ember"})).burst();
    wait(0.2);
    EXPECT_NE(picture(), empty);
    ASSERT_EQ(stage.texts().size(), 3);
    EXPECT_EQ(stage.texts().back().text, "99");
    // Both the numbers and the burst of particles must have run out by themselves after this time.
    wait(1);
    EXPECT_EQ(picture(), empty);
}

}  // namespace
}  // namespace ew

/*
 * Small trees are laid out on a canvas of 720 by 1280 and the resulting rectangles compared with
 * sums done by hand. Reading a rectangle presents the stage first, so a change to a node shows in
 * the next reading without a frame passing.
 */
#include "platform/engine/on_stage.h"

namespace ew {
namespace {

class Laying : public OnStage {
protected:
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(Laying, ARowSharesWhatIsLeftAndClosesUpBehindAHiddenChild) {
    add(row(10, make().size(100, 20).into(a), make().grow().into(b), make().grow(3).into(c))
            .padding(20)
            .size(560, 100)
            .at(anchor::topLeft));
    EXPECT_EQ(rectOf(a), (Rect{20, 40, 100, 20}));
    // Inside the padding are 520; less 100 for the fixed child and two gaps of 10, 400 remain,
    // shared 1 to 3.
    EXPECT_EQ(rectOf(b), (Rect{130, 20, 100, 60}));
    EXPECT_EQ(rectOf(c), (Rect{240, 20, 300, 60}));

    b->setVisible(false);
    // The hidden child gives up its gap too: 520 - 100 - 10 = 410.
    EXPECT_EQ(rectOf(c), (Rect{130, 20, 410, 60}));
}

TEST_F(Laying, AGridCentresItsLastRowAndIsAsTallAsItsRows) {
    Node& cells = add(grid(2, 10, make().height(30).into(a), make().height(50), make().height(20).into(c))
                          .centred()
                          .width(210)
                          .at(anchor::bottomRight, {-10, -20}));
    // The rows are as tall as their tallest cells: 50 + 10 + 20 = 80.
    EXPECT_EQ(rectOf(&cells), (Rect{500, 1180, 210, 80}));
    EXPECT_EQ(rectOf(a), (Rect{500, 1190, 100, 30}));
    EXPECT_EQ(rectOf(c), (Rect{555, 1240, 100, 20}));
}

TEST_F(Laying, ALongerTextPushesDownWhatFollowsButAMovedNodeDoesNot) {
    Label* text = nullptr;
    add(column(0, stack(label("한 줄", {}).into(text)), make().height(10).into(b)).width(200).at(anchor::topLeft));
    const float line = rectOf(b).y;

    text->position = {0, 500};
    EXPECT_EQ(rectOf(b).y, line);
    text->setText("마법사와 드래곤이 함께 싸웁니다");
    // With no gap, the follower starts where the text ends, so its y measures the text's height.
    EXPECT_FLOAT_EQ(rectOf(b).y, 2 * line);
}

TEST_F(Laying, WatchersRunOnlyForWhatIsLookedAt) {
    int runs = 0;
    Node& screen = add(stack(make().watch([&](Node&) { ++runs; })));
    wait(1);
    EXPECT_EQ(runs, 0);
    stage.present();
    EXPECT_EQ(runs, 1);
    screen.setVisible(false);
    stage.present();
    EXPECT_EQ(runs, 1);
}

TEST_F(Laying, ADestroyedNodeIsGoneAtOnceAndDeletedAtTheEndOfTheFrame) {
    Node& list = add(column(0, stack(make().height(40).into(c)).into(a), make().height(40).into(b)));
    // Handles are taken first, because the plain pointers dangle once the frame ends.
    const Handle<Node> destroyed(*a);
    const Handle<Node> inside(*c);

    a->destroy();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(rectOf(b).y, 0);

    stage.endFrame();
    EXPECT_FALSE(inside);
    EXPECT_EQ(list.children().size(), 1);
}

}  // namespace
}  // namespace ew

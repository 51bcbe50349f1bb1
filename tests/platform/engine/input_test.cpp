/*
 * Pointer, wheel and keyboard input is sent straight to a stage, and what the controls do with it
 * is read back. Buttons append their names to a shared event list, so one ordered comparison shows
 * both which handlers ran and which did not. A tap passes no frame, so tests that depend on
 * deferred deletion or on speed run frames themselves.
 */
#include "platform/engine/on_stage.h"
#include "support/heard_errors.h"

namespace ew {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Input : public OnStage {
protected:
    Make<Button> button(const std::string& name) {
        // The name is captured by value, since the handler runs long after the parameter's
        // reference has ended.
        return make<Button>(name, [this, name] { events.push_back(name); });
    }

    /// Twenty buttons, each 100 high, in a list 300 high at the canvas's corner.
    ScrollList& addList() {
        ScrollList& list = add(make<ScrollList>().size(200, 300).at(anchor::topLeft));
        // The rows make 2000 of content behind a window of 300, so the offset runs from 0 to 1700.
        for (int i = 0; i < 20; ++i) list.add(button(std::to_string(i)).height(100));
        return list;
    }

    InputField& addFocusedField(std::size_t mostLetters) {
        InputField& field = add(make<InputField>("field", TextStyle{}, mostLetters).size(200).at(anchor::topLeft));
        // Only the focused field receives typing, and a tap inside it is what gives it the focus.
        tap({10, 10});
        return field;
    }

    std::vector<std::string> events;
};

TEST_F(Input, APressGoesToTheTopmostAndNoFurther) {
    Button& top = add(button("top").order(2).add(label("a child", {})));
    Node& backdrop = add(make().solid().order(1));
    add(button("bottom"));
    add(label("takes no presses", {}).order(3));

    // Of the four taps, the first reaches the top button through its label, the second is
    // swallowed by that button though it is disabled, the third stops at the solid backdrop, and
    // only the fourth gets to the bottom.
    tap({360, 640});
    top.enabled = false;
    tap({360, 640});
    top.setVisible(false);
    tap({360, 640});
    backdrop.setVisible(false);
    tap({360, 640});

    EXPECT_THAT(events, ElementsAre("top", "bottom"));
}

TEST_F(Input, AHoldEndsExactlyOnceHoweverItEnds) {
    Button& held = add(button("click").size(100).at(anchor::topLeft));
    held.onDown = [&] { events.emplace_back("down"); };
    held.onUp = [&] { events.emplace_back("up"); };
    // Hiding must stay the last ending: the loop enables the button again before each round but
    // never shows it again.
    const std::function<void()> endings[] = {
        [&] {
            stage.pointerUp({400, 400});
        },
        [&] { stage.pointerCancel(); },
        [&] { held.enabled = false; },
        [&] { held.setVisible(false); },
    };
    for (const auto& end : endings) {
        events.clear();
        held.enabled = true;
        stage.pointerDown({50, 50});
        end();
        stage.endFrame();
        EXPECT_THAT(events, ElementsAre("down", "up"));
        // The finger's own release may come after the hold has already ended, and must not report
        // a second one.
        stage.pointerUp({50, 50});
        EXPECT_THAT(events, ElementsAre("down", "up"));
    }
}

TEST_F(Input, AHandlerMayDestroyItsButtonAndThrow) {
    const HeardErrors errors;
    add(button("under"));
    Button& doomed = add(button("doomed"));
    // This replaces the handler that records the name, so a second click on the button would show
    // as another error line.
    doomed.onClick = [&] {
        doomed.destroy();
        throw std::runtime_error("thrown");
    };
    tap({1, 1});
    stage.endFrame();
    tap({1, 1});
    EXPECT_THAT(errors.lines, ElementsAre("thrown"));
    EXPECT_THAT(events, ElementsAre("under"));
}

TEST_F(Input, ADragScrollsWhereATrembleTaps) {
    const ScrollList& list = addList();
    stage.pointerDown({50, 250});
    // A move of 5 still counts as a tap, on the row that spans 200 to 300.
    stage.pointerMove({50, 245});
    stage.pointerUp({50, 245});
    EXPECT_THAT(events, ElementsAre("2"));

    stage.pointerDown({50, 250});
    stage.pointerMove({50, 50});
    // Resting before the release takes the speed out of the drag; otherwise the list would glide
    // past 200.
    wait(0.5);
    stage.pointerUp({50, 50});
    wait(0.5);
    // With the offset at 200, a tap at 50 lands at 250 in the content, which is row 2 again.
    tap({50, 50});
    tap({50, 350});

    EXPECT_EQ(list.offset(), 200);
    EXPECT_THAT(events, ElementsAre("2", "2")) << "nothing is tapped by the drag, or outside the list";
}

TEST_F(Input, AFlickGlidesOnAndAListStaysWithinItsContent) {
    ScrollList& list = addList();
    stage.pointerDown({50, 250});
    wait(0.02);
    stage.pointerMove({50, 200});
    stage.pointerUp({50, 200});
    wait(1);
    stage.present();
    // The finger itself moved the list by only 50; the rest is glide.
    EXPECT_GT(list.offset(), 100);

    stage.wheel({50, 50}, -1e5);
    EXPECT_EQ(list.offset(), 1700);
    list.destroyChildren();
    stage.present();
    EXPECT_EQ(list.offset(), 0);
}

TEST_F(Input, ARowOutOfSightIsReachedByScrollingUnlessItIsCovered) {
    const ScrollList& list = addList();
    // Three rows fit in the window, yet all twenty count, because scrolling could bring each one
    // into view.
    EXPECT_EQ(stage.reachableControls().size(), 20);
    EXPECT_EQ(list.offset(), 0) << "looking must not scroll";

    tap(stage.reach(*stage.shownControls().at(17)).value());
    EXPECT_THAT(events, ElementsAre("17"));

    add(make().solid());
    EXPECT_THAT(stage.reachableControls(), IsEmpty());
}

TEST_F(Input, ASliderInAListKeepsItsDrag) {
    std::vector<float> values;
    ScrollList& list = addList();
    list.add(make<Slider>("slider", [&](float value) { values.push_back(value); }).height(100).order(-1));

    stage.pointerDown({50, 50});
    // The slider is 200 wide, so the press at 50 gave 0.25; 900 is clamped to 1, and the move to
    // 950 changes nothing and is not reported.
    stage.pointerMove({900, 0});
    stage.pointerMove({950, 0});
    stage.pointerUp({950, 0});

    EXPECT_THAT(values, ElementsAre(0.25f, 1.f));
    EXPECT_EQ(list.offset(), 0);
}

TEST_F(Input, ASyllableInProgressIsShownReplacedAndKeptWhenTheFocusGoes) {
    const InputField& field = addFocusedField(10);
    for (const char* stroke : {"ㅁ", "마", "맙"}) stage.composeText(stroke);
    EXPECT_EQ(field.text(), "맙");
    // Typed text takes the place of the syllable being composed, so 맙 becomes 마 rather than 맙마.
    stage.typeText("마");
    stage.composeText("법");
    stage.pressKey(Stage::Key::Backspace);
    EXPECT_EQ(field.text(), "마법") << "the input method takes its own syllable apart";

    tap({600, 600});
    stage.typeText("lost");
    EXPECT_EQ(field.text(), "마법");
    EXPECT_TRUE(stage.takeDroppedComposition());

    tap({10, 10});
    // The syllable kept when the focus went is now ordinary text, so Backspace removes it whole.
    stage.pressKey(Stage::Key::Backspace);
    EXPECT_EQ(field.text(), "마");
}

TEST_F(Input, APasteIsCleanedAndCutToTheLimitInLetters) {
    InputField& field = addFocusedField(4);
    field.onSubmit = [&] { events.push_back(field.text()); };
    // The line break and the tab are dropped before the limit of four is applied, which leaves no
    // room for 마 or for the syllable composed next.
    stage.typeText("가\r\n나\t다라마");
    stage.composeText("ㅂ");
    stage.pressKey(Stage::Key::Enter);
    EXPECT_THAT(events, ElementsAre("가나다라"));

    field.multiline = true;
    field.setText("가");
    stage.composeText("나");
    // In a field of several lines, Enter keeps the syllable in progress and then adds the break.
    stage.pressKey(Stage::Key::Enter);
    EXPECT_EQ(field.text(), "가나\n");
}

}  // namespace
}  // namespace ew

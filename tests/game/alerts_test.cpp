// The alert band, frame by frame through its whole life: where it stands, and what it lets through.

#include "app/alarm_manager.h"
#include "app/kit/pop_up.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/engine/label.h"
#include "platform/engine/stage.h"
#include "support/play.h"

namespace ew {
namespace {

const std::string kMaintenance =
    "현재 점검이 예정되어있습니다. 30초후에 자동으로 저장 후 게임이 종료됩니다. 자세한내용은 공지사항을 참고해주세요.";

// A node is drawn through the fade of every node above it, so the opacities up to the root are
// multiplied: 0.5 inside 0.5 gives 0.25.
float drawnOpacity(const Node& node) {
    float opacity = 1;
    for (const Node* at = &node; at; at = at->parent()) opacity *= at->opacity;
    return opacity;
}

bool opaque(const BoxStyle& ground) {
    return ground.top.a == 255 && ground.bottom.a == 255;
}

/// Whether any text inside the node is drawn at all.
bool drawsText(const Node& node) {
    // A hidden or fully transparent node takes its whole subtree with it, so its children need no
    // look.
    if (!node.visible() || node.opacity <= 0) return false;
    const auto* label = dynamic_cast<const Label*>(&node);
    if (label && !label->text().empty()) return true;
    return std::ranges::any_of(node.children(), [](const auto& child) { return drawsText(*child); });
}

Rect united(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    // An empty argument would still pull the result towards its own corner, so callers have to
    // keep empty ones out.
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

void collectPopUps(Node& node, std::vector<PopUp*>& found) {
    if (auto* popUp = dynamic_cast<PopUp*>(&node)) found.push_back(popUp);
    for (const auto& child : node.children()) collectPopUps(*child, found);
}

class Alerts : public Play {
protected:
    AlarmManager& alarm() { return game().context.alarm; }
    Stage& stage() { return game().context.stage; }

    /// Shows the alert and calls `judge` on every frame until the band has gone.
    void throughItsLife(const std::string& title, const std::string& text, const std::function<void()>& judge) {
        alarm().Alarm(title, text);
        for (int frame = 0; alarm().band().shown(); ++frame) {
            // ASSERT returns from this helper only, so the calling test goes on after a failure.
            // The band must be shown right after Alarm(): otherwise the loop ends at once and
            // judge never runs.
            ASSERT_LT(frame, 600) << "the band never goes";
            judge();
            frames();
        }
    }
};

TEST_F(Alerts, StayClearOfTheMenuAndOfEveryTitleWhateverTheirLength) {
    startWith();
    const Rect menu = stage().canvasRect(*scene().hud.mainMenu);
    struct Case {
        std::string title;
        std::string text;
        bool fits;
    };
    // Twenty times the long message is more than the band can hold, so for this case only the
    // position is checked and not the overflow.
    std::string endless;
    for (int times = 0; times < 20; ++times) endless += kMaintenance;
    const std::vector<Case> cases{
        {"알림!", "사용가능한 닉네임입니다!", true},
        {"점검 알림!", kMaintenance, true},
        {"점검 알림! 점검 알림! 점검 알림! 점검 알림! 점검 알림!", endless, false},
    };
    Rect reach;
    for (const auto& [title, text, fits] : cases) {
        SCOPED_TRACE(title);
        throughItsLife(title, text, [&] {
            const Rect band = stage().canvasRect(alarm().band());
            EXPECT_LE(band.y + band.h, menu.y);
            // Grows to cover every place the band takes in any frame of any case. The first band
            // replaces the empty start value, which would otherwise stretch the union to its
            // corner.
            reach = reach.empty() ? band : united(reach, band);
            if (fits) {
                EXPECT_THAT(overflows(), testing::IsEmpty());
            }
        });
    }

    std::vector<PopUp*> popUps;
    collectPopUps(stage().root(), popUps);
    // Without a lower bound, a search that found no pop-ups would pass the loop below.
    EXPECT_GE(popUps.size(), 30u);
    for (PopUp* popUp : popUps) {
        SCOPED_TRACE(popUp->title().text());
        popUp->show(false);
        frames();
        EXPECT_TRUE(reach.intersection(stage().canvasRect(popUp->title())).empty());
        popUp->hide();
    }
}

TEST_F(Alerts, ShowNothingOfWhatIsBehindTheirText) {
    const auto judge = [this] {
        const Node& band = alarm().band();
        // Frames without drawn text are let through, so the band may be translucent then. As soon
        // as text shows, the band and all its ancestors must be at full opacity, on an opaque
        // ground.
        if (!drawsText(band)) return;
        EXPECT_EQ(drawnOpacity(band), 1);
        ASSERT_TRUE(band.background.has_value());
        EXPECT_TRUE(opaque(*band.background));
    };
    // On the title screen, over the loading's status line.
    touchToStart();
    waitUntil([this] { return canTap("nicknameIf"); });
    type("nicknameIf", nickname);
    tap("nicknameCheck");
    wait(3);
    tap("confirmnickname");
    // Keeps the loop below from passing without a single judged frame.
    ASSERT_TRUE(alarm().band().shown());
    while (alarm().band().shown()) {
        judge();
        frames();
    }
    tap("checkCaution");
    waitUntil([this] { return game().scene() != nullptr; });
    closePopUps();
    // Over the field and a pop-up.
    tap("OpenInventoryPopUp");
    throughItsLife("점검 알림!", kMaintenance, judge);
}

}  // namespace
}  // namespace ew

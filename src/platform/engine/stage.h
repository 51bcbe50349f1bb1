#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/art.h"
#include "platform/engine/node.h"
#include "platform/engine/scheduler.h"

namespace ew {

class Control;
class Fonts;
class InputField;
class ScrollList;

/// The root of the scene tree, and the one door for input. Points are on the canvas.
class Stage {
public:
    enum class Key { Backspace, Enter, Escape };

    struct Reachable {
        Control* control;
        Rect rect;  ///< Once it is scrolled into view.
    };

    explicit Stage(Scheduler& time);
    ~Stage();

    Node& root() { return *root_; }
    Scheduler& time() const { return time_; }
    Fonts& fonts();
    Art& art() { return art_; }

    /// Deletes the nodes destroyed in this frame, and ends a press on a control that went out of use.
    void endFrame();
    /// Brings watchers and layout up to date. Drawing, touching and inspecting do it themselves.
    void present();
    void draw(Painter& painter);
    /// Where a node is now.
    Rect canvasRect(const Node& node);

    void pointerDown(Vec2 point);
    void pointerMove(Vec2 point);
    void pointerUp(Vec2 point);
    /// The pointer was taken away without coming up.
    void pointerCancel();
    void wheel(Vec2 point, float distance);

    /// The field that typing goes to, if any.
    InputField* focused() const;
    void focus(InputField* field);
    void typeText(std::string_view text);
    /// The input method's syllable in progress; `typeText` brings it when it is complete.
    void composeText(std::string_view syllable);
    void pressKey(Key key);
    /// A field took over or threw away a syllable in progress, so the input method must forget it.
    void dropComposition() { compositionDropped_ = true; }
    bool takeDroppedComposition() { return std::exchange(compositionDropped_, false); }

    /// Every control that is shown, whether or not a finger could reach it.
    std::vector<Control*> shownControls();
    /// The enabled controls that a finger reaches, at most after scrolling.
    std::vector<Reachable> reachableControls();
    /// Scrolls the control into view and gives a point at which a press lands on it; none when it is covered.
    std::optional<Vec2> reach(Control& control);
    std::vector<ShownText> texts();

private:
    std::optional<Vec2> pointOn(Control& control);
    void endPress(bool tapped);

    Scheduler& time_;
    Art art_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Node> root_;
    Handle<Control> pressed_;
    Handle<ScrollList> list_;
    Handle<InputField> focused_;
    Vec2 pointer_;
    bool scrolling_ = false;
    bool compositionDropped_ = false;
};

}  // namespace ew

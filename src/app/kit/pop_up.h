#pragma once

#include <string_view>

#include "app/context.h"
#include "app/kit/widgets.h"
#include "platform/engine/tween.h"

namespace ew {

/// A cream panel with a title plate and a close button, over a backdrop that takes every other press. Made hidden.
class PopUp : public Node {
public:
    /// The height of a panel that fills the room between the money bar and the chat bar.
    static constexpr float kTall = 976;

    struct Frame {
        std::string_view title;
        std::string_view closeName;  ///< The close button's operation; without one there is no button.
        Action close;
        Vec2 size{640, kAuto};
        int order = layer::dialog;
    };

    PopUp(Scheduler& time, const Frame& frame);

    bool isOpen() const { return visible(); }
    /// Puts it above the others of its order and springs it open. Showing an open pop-up only raises it.
    void show(bool springs = true);
    /// Ends its `routines_` too.
    void hide();

    /// A column, to which the contents are added.
    Node& body() { return *body_; }
    Label& title() { return *title_; }

protected:
    Node* panel_ = nullptr;
    Button* closeButton_ = nullptr;
    /// Covers the body, but never the close button.
    Node* Loading = nullptr;
    Routines routines_;

private:
    /// Of a pile of open pop-ups, such as the day's first start opens, only the top one is drawn. The main menu's
    /// pop-ups stay in sight under their dialogs.
    bool liesUnderAnother() const;

    Node* body_ = nullptr;
    Label* title_ = nullptr;
    Tweens tweens_;
};

/// One of the nine that the main menu opens. It adds its close operation to `AllClosePopUps`.
class MenuPopUp : public PopUp {
protected:
    MenuPopUp(SceneContext& context, std::string_view title, std::string_view closeName, const Action& close);

    /// The menu button's toggle: closes all nine, and unless this one was open, raises the bars and shows it. Gives
    /// whether it is open now.
    bool toggleOpen();
    /// Lowers the bars and hides it.
    void closeMenu();

    SceneContext& context_;
};

}  // namespace ew

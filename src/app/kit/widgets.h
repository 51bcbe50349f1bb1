#pragma once

// The widget kit. Every control takes, first, the name of the operation it is bound to.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kit/theme.h"
#include "platform/engine/make.h"

namespace ew {

using Action = std::function<void()>;

/// The name of an operation with its argument: `GachaPopUp::btn1(30)`.
std::string call(std::string_view operation, std::string_view argument);
std::string call(std::string_view operation, int argument);

/// A button with no look of its own, for whatever is put inside it.
Make<Button> tapArea(std::string_view name, Action onClick);
/// An empty button box in one of the theme's tones; its children stand in a centred row.
Make<Button> buttonBox(std::string_view name, const BoxStyle& tone, Action onClick);
Make<Label> caption(std::string_view text, float size = 24);
Make<Button> button(std::string_view name, std::string_view text, const BoxStyle& tone, Action onClick);
Make<Button> iconButton(std::string_view name, std::string_view picture, const BoxStyle& tone, Action onClick);
/// An icon over a word, as on the main menu and beside the field.
Make<Button> menuButton(std::string_view name, std::string_view picture, std::string_view text, Action onClick);
/// A switch with a text beside it, which `text` gives.
Make<Toggle> toggle(std::string_view name, std::function<std::string()> text, std::function<void(bool)> changed);
Make<Slider> slider(std::string_view name, std::function<void(float)> changed);
Make<InputField> inputField(std::string_view name, std::string_view placeholder, std::size_t mostLetters);
Make<ScrollList> scrollList(float gap);

/// A row on a white card.
template <class... Children>
Make<Node> card(Children&&... children) {
    return row(12, std::move(children)...).background(theme::card).padding(14, 12);
}

/// An icon and a text beside it: a price, a prize, a balance.
Make<Node> amount(std::string_view picture, Make<Label> text, float iconSize = 36);
/// A picture on a frame, with a text in its corner.
Make<Node> tile(Make<Image> frame, Make<Image> picture, Make<Label> count, float side);
/// Darkens its parent and shows a padlock. It takes no presses unless it is made `solid()`.
Make<Node> lockCover(float iconSize = 48);
/// The same for a whole row, which it pales instead, so that what is to come stays readable.
Make<Node> lockHaze(float iconSize = 48);
/// Darkens its parent and shows a check mark.
Make<Node> doneCover(float iconSize = 48);
/// A pale picture at the foot of a list, for the room that few rows leave. Add it before the list.
Make<Image> watermark(std::string_view picture);
/// Covers its parent, presses included, while something loads. Made hidden.
Make<Node> loadingOverlay();

class ProgressBar : public Node {
public:
    explicit ProgressBar(Color color = theme::green, float height = 26);

    /// 0 to 1; anything else is clamped.
    void setValue(double value);
    void setText(std::string text) { text_->setText(std::move(text)); }
    float value() const { return value_; }

protected:
    void arrangeChildren() override;

private:
    Image* fill_ = nullptr;
    Label* text_ = nullptr;
    float value_ = 0;
};

/// A row of tabs. It only shows which is chosen: each tab's action opens its page and calls `select`.
class TabBar : public Node {
public:
    struct Tab {
        std::string name;
        std::string text;
        Action open;
        Node* page = nullptr;  ///< Shown exactly while the tab is chosen.
    };

    explicit TabBar(std::vector<Tab> tabs);

    void select(std::size_t chosen);

private:
    std::vector<std::pair<Button*, Node*>> tabs_;
};

/// The notification dot on a button's corner. Made dark.
class RedDot : public Node {
public:
    RedDot();

    /// Lighting it makes it hop, also when it was lit.
    void light(bool lit);

protected:
    void refresh() override;

private:
    double litAt_ = 0;
};

}  // namespace ew

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/node.h"
#include "platform/engine/text.h"

namespace ew {

/// Something the player works with a finger. It also gets the presses that land on its children.
class Control : public Node {
public:
    /// The name is the operation it is bound to, with its argument: `GachaPopUp::btn1(30)`.
    explicit Control(std::string controlName);

    std::string name;
    /// A disabled control still takes the press, and does nothing with it.
    bool enabled = true;

protected:
    friend class Stage;

    // Points are in its own box. Every `press` is followed by exactly one `release`, unless it is destroyed first.
    virtual void press(Vec2 /*point*/) {}
    virtual void drag(Vec2 /*point*/) {}
    /// `tapped`: the finger came up on it. Otherwise it slid off, began to scroll, or the control went out of use.
    virtual void release(bool /*tapped*/) {}
    /// Whether a drag is its own business, or scrolls the list that it stands in.
    virtual bool keepsDrag() const { return false; }
};

class Button : public Control {
public:
    explicit Button(std::string controlName, std::function<void()> click = {});

    std::function<void()> onClick;
    /// For press-and-hold: the finger went down, and the press ended in any way.
    std::function<void()> onDown;
    std::function<void()> onUp;
    /// Drawn in place of `background` while it is disabled. A button without one fades instead.
    std::optional<BoxStyle> disabledBackground;
    bool dips = true;

protected:
    void press(Vec2 point) override;
    void release(bool tapped) override;
    void refresh() override;
    void draw(Painter& painter, const Pen& pen) override;
};

class Toggle : public Button {
public:
    Toggle(std::string controlName, std::function<void(bool)> changed);

    /// Changing this directly does not call the listener.
    bool isOn = false;
};

class Slider : public Control {
public:
    /// The value runs from 0 to 1 over the box without its padding.
    Slider(std::string controlName, std::function<void(float)> changed);

    /// Changing this directly does not call the listener.
    float value = 0;

protected:
    void press(Vec2 point) override { drag(point); }
    void drag(Vec2 point) override;
    bool keepsDrag() const override { return true; }

private:
    std::function<void(float)> changed_;
};

/// Scrolls its children up and down, by drag and by wheel. It asks for no height: let it grow, or give it one. Rows
/// out of sight are not drawn.
class ScrollList : public Node {
public:
    ScrollList();

    Color thumb = kBlack.withAlpha(0.25f);

    /// Keeps within the content as it stands at the next layout.
    void scrollTo(float offset);
    void scrollToEnd();
    float offset() const { return scroll_.y; }
    /// Scrolls no further than it takes to show a node that stands in it.
    void reveal(const Node& inner);

protected:
    friend class Stage;

    void dragBy(float distance);
    void letGo();

    void arrangeChildren() override;
    void refresh() override;
    void drawOver(Painter& painter, const Pen& pen) override;

private:
    void moveTo(float offset);

    float contentHeight_ = 0;
    float velocity_ = 0;
    double movedAt_ = 0;
    bool gliding_ = false;
};

/// A text that the player types, with the input method's syllable in progress shown behind it.
class InputField : public Control {
public:
    InputField(std::string controlName, const TextStyle& style, std::size_t mostLetters);

    std::string placeholder;
    Color placeholderColor = kBlack.withAlpha(0.4f);
    /// Wraps, and takes Enter as a line break.
    bool multiline = false;
    /// Enter in a field of one line.
    std::function<void()> onSubmit;

    /// Includes the syllable in progress, as the player sees it.
    std::string text() const;
    /// Like typing: control characters are dropped, and so is what passes the length limit.
    void setText(std::string_view text);

protected:
    friend class Stage;

    void insert(std::string_view typed);
    void compose(std::string_view syllable);
    void eraseLast();
    void enter();

    void draw(Painter& painter, const Pen& pen) override;
    void collectTexts(std::vector<ShownText>& texts) override;

private:
    RichText accepted(std::string_view typed) const;

    TextStyle style_;
    std::size_t mostLetters_;
    RichText typed_;
    RichText composing_;
};

}  // namespace ew

/*
 * Turns presses, drags and typing into changes of the controls' state, and draws the result.
 * Buttons and toggles act when the finger lifts, a slider while it moves. A scroll list measures
 * its speed during a drag, decides on release whether to glide, and carries the glide on in
 * `refresh`. An input field keeps committed text apart from the syllable in progress, and both
 * pass the same filter.
 */
#include "platform/engine/controls.h"

#include <limits>

#include "platform/engine/painter.h"
#include "platform/engine/stage.h"

namespace ew {

Control::Control(std::string controlName) : name(std::move(controlName)) {
    solid = true;
}

Button::Button(std::string controlName, std::function<void()> click)
    : Control(std::move(controlName)), onClick(std::move(click)) {}

void Button::press(Vec2) {
    dip_ = dips ? 0.94f : 1;
    if (onDown) onDown();
}

// `onUp` runs for every ending and before the click, which needs a tap.
void Button::release(bool tapped) {
    dip_ = 1;
    if (onUp) onUp();
    // A copy, since a handler may bind the button anew.
    if (const auto click = onClick; tapped && click) click();
}

// With a `disabledBackground`, or with `dips` off, the opacity is left as others set it.
void Button::refresh() {
    if (!disabledBackground && dips) opacity = enabled ? 1 : 0.55f;
}

void Button::draw(Painter& painter, const Pen& pen) {
    if (enabled || !disabledBackground) return Node::draw(painter, pen);
    painter.box(pen, box(), *disabledBackground);
}

Toggle::Toggle(std::string controlName, std::function<void(bool)> changed) : Button(std::move(controlName)) {
    // The flip lives in `onClick`, so binding that anew stops the toggle from changing. The
    // listener already sees the new state.
    onClick = [this, changed = std::move(changed)] { changed(isOn = !isOn); };
}

Slider::Slider(std::string controlName, std::function<void(float)> changed)
    : Control(std::move(controlName)), changed_(std::move(changed)) {}

void Slider::drag(Vec2 point) {
    const Rect track = layout().padding.inside(box());
    // Steps of a hundredth: 100 units into a track of 300 gives 0.33. Movement within one step
    // does not call the listener.
    const float reached = std::round(std::clamp((point.x - track.x) / track.w, 0.f, 1.f) * 100) / 100;
    if (reached != value) changed_(value = reached);
}

ScrollList::ScrollList() {
    clips = solid = scrolls_ = true;
    editLayout().flow = Flow::Column;
}

void ScrollList::scrollTo(float offset) {
    // Stored unclamped, since the content's height may be out of date; `arrangeChildren` brings it
    // into range.
    scroll_.y = offset;
    gliding_ = false;
    invalidateLayout();
}

void ScrollList::scrollToEnd() {
    scrollTo(std::numeric_limits<float>::max());
}

void ScrollList::moveTo(float offset) {
    // Content shorter than the list makes the upper bound 0, so it cannot scroll.
    scroll_.y = std::clamp(offset, 0.f, std::max(0.f, contentHeight_ - size().y));
}

void ScrollList::reveal(const Node& inner) {
    const Rect place = (toCanvas().inverse() * inner.toCanvas()).bounds(inner.box());
    gliding_ = false;
    // In a list 100 high, a row from 130 to 170 scrolls on by 70, and one from -20 to 20 scrolls
    // back by 20. A row in full view gives 0, and one too tall to fit is shown from its top.
    moveTo(scroll_.y + std::min(place.y, std::max(0.f, place.bottom() - size().y)));
}

void ScrollList::dragBy(float distance) {
    const double now = stage()->time().realTime();
    // At least a sixtieth of a second, so that events in quick succession do not give a huge
    // speed.
    const auto elapsed = static_cast<float>(std::max(now - movedAt_, 1.0 / 60));
    // Averages with the earlier speed to smooth out jitter, but after a pause of over 0.1 seconds
    // only the new movement counts.
    velocity_ = mix(velocity_, -distance / elapsed, elapsed > 0.1f ? 1 : 0.5f);
    movedAt_ = now;
    gliding_ = false;
    moveTo(scroll_.y - distance);
}

void ScrollList::letGo() {
    // A finger that rested before lifting leaves the list where it is.
    gliding_ = stage()->time().realTime() - movedAt_ < 0.08;
}

void ScrollList::refresh() {
    if (!gliding_) return;
    constexpr float kFriction = 4;
    const double now = stage()->time().realTime();
    // `movedAt_` now marks the last glide step, so each step covers just the time since the one
    // before.
    const float slowed = velocity_ * std::exp(-kFriction * static_cast<float>(now - std::exchange(movedAt_, now)));
    // The exact distance covered under exponential slowing, so the glide does not depend on the
    // frame rate. From 400 units a second down to 10 it travels 97.5.
    moveTo(scroll_.y + (velocity_ - slowed) / kFriction);
    velocity_ = slowed;
    gliding_ = std::abs(velocity_) > 10;
}

void ScrollList::arrangeChildren() {
    Rect area = layout().padding.inside(box());
    const float needed = flowSize(area.w).y;
    contentHeight_ = needed + layout().padding.total().y;
    area.h = std::max(area.h, needed);
    arrangeIn(area);
    // Clamps again, as the content may have shrunk or `scrollTo` may have left an offset beyond
    // the end.
    moveTo(scroll_.y);
}

void ScrollList::drawOver(Painter& painter, const Pen& pen) {
    // Also keeps the division below away from zero.
    if (contentHeight_ <= size().y + 1) return;
    // The visible share of the list's height, rounded down to a multiple of 8: 400 high with 900
    // of content gives 176. At the last offset, 500, its top is at 224, so it ends flush with the
    // list.
    const float length = std::max(40.f, 8 * std::floor(size().y * size().y / contentHeight_ / 8));
    const float top = (size().y - length) * scroll_.y / (contentHeight_ - size().y);
    painter.box(pen, {size().x - 6, top, 6, length}, {thumb, thumb, 3});
}

InputField::InputField(std::string controlName, const TextStyle& style, std::size_t mostLetters)
    : Control(std::move(controlName)), style_(style), mostLetters_(mostLetters) {}

std::string InputField::text() const {
    return typed_.text() + composing_.text();
}

void InputField::setText(std::string_view text) {
    // Emptied first, so that the length limit applies to the new text alone.
    typed_ = {};
    if (stage() && !composing_.letters.empty()) stage()->dropComposition();
    insert(text);
}

RichText InputField::accepted(std::string_view typed) const {
    RichText taken = RichText::fromPlain(typed);
    std::erase_if(taken.letters, [&](const RichText::Letter& letter) {
        return (letter.code < U' ' && !(multiline && letter.code == U'\n')) || letter.code == U'\x7f';
    });
    // `typed_` grows only by what passes here, so the subtraction cannot wrap below zero. With a
    // limit of 10 and 8 letters typed, a paste of 5 keeps its first 2.
    taken.letters.resize(std::min(taken.letters.size(), mostLetters_ - typed_.letters.size()));
    return taken;
}

void InputField::insert(std::string_view typed) {
    // Arriving text replaces the syllable in progress.
    composing_ = {};
    const RichText taken = accepted(typed);
    typed_.letters.insert(typed_.letters.end(), taken.letters.begin(), taken.letters.end());
}

void InputField::compose(std::string_view syllable) {
    composing_ = accepted(syllable);
}

void InputField::eraseLast() {
    // The input method itself takes a syllable in progress apart.
    if (composing_.letters.empty() && !typed_.letters.empty()) typed_.letters.pop_back();
}

void InputField::enter() {
    // `insert` clears the syllable, so its text is passed along with the line break.
    if (multiline) return insert(composing_.text() + "\n");
    if (onSubmit) onSubmit();
}

void InputField::draw(Painter& painter, const Pen& pen) {
    Node::draw(painter, pen);
    Fonts& fonts = stage()->fonts();
    const Rect room = layout().padding.inside(box());
    const bool focused = stage()->focused() == this;
    const std::string typed = text();
    const bool prompts = typed.empty() && !focused;
    const TextBlock block(RichText::fromPlain(prompts ? placeholder : typed),
                          prompts ? style_.colored(placeholderColor) : style_, fonts,
                          multiline ? room.w : std::numeric_limits<float>::max());

    // What does not fit slides out at the start, so that the caret stays in sight.
    Rect place = room;
    const Vec2 excess = block.size() - room.size();
    if (excess.x > 0) place = {room.x - excess.x, room.y, block.size().x, room.h};
    if (multiline) place = {room.x, room.y - std::max(excess.y, 0.f), room.w, block.size().y};

    painter.pushClip(pen.transform.bounds(room.grown(4)));
    block.draw(painter, {pen.transform, pen.opacity * (enabled ? 1 : 0.5f)}, fonts, place);
    // The caret shows for the first 0.6 of each second.
    if (focused && std::fmod(stage()->time().realTime(), 1.0) < 0.6)
        painter.fill(pen, block.caret(place), style_.color);
    painter.popClip();
}

void InputField::collectTexts(std::vector<ShownText>& texts) {
    const std::string shown = text().empty() ? placeholder : text();
    if (!shown.empty()) texts.push_back({shown});
}

}  // namespace ew

/*
 * Assembles the controls that the screens are made of. The free functions return nodes on which
 * further style calls can be chained, so larger controls build on smaller ones and override what
 * differs, as lockHaze() repaints lockCover(). Where the look follows a changing state, a watcher
 * copies that state into the node. The classes at the end keep state of their own and change their
 * nodes when told to.
 */
#include "app/kit/widgets.h"

#include <fmt/core.h>

#include "platform/engine/stage.h"

namespace ew {
namespace {

constexpr float kButtonHeight = 64;
constexpr BoxStyle kKnob{kWhite, rgb(0xe9dcc0), 40, theme::ink, theme::outline};

Make<Node> cover(std::string_view picture, float iconSize) {
    return stack(image(picture).size(iconSize)).background(theme::cover).overlay();
}

}  // namespace

std::string call(std::string_view operation, std::string_view argument) {
    return fmt::format("{}({})", operation, argument);
}

std::string call(std::string_view operation, int argument) {
    return fmt::format("{}({})", operation, argument);
}

Make<Button> tapArea(std::string_view name, Action onClick) {
    return make<Button>(std::string(name), std::move(onClick));
}

Make<Button> buttonBox(std::string_view name, const BoxStyle& tone, Action onClick) {
    return tapArea(name, std::move(onClick))
        .background(tone)
        .with([](Button& made) { made.disabledBackground = theme::disabled; })
        .height(kButtonHeight)
        .padding({12, 4, 12, 9})
        .asRow(6)
        .centred();
}

Make<Label> caption(std::string_view text, float size) {
    return label(text, theme::onField.sized(size)).oneLine();
}

Make<Button> button(std::string_view name, std::string_view text, const BoxStyle& tone, Action onClick) {
    return buttonBox(name, tone, std::move(onClick)).add(caption(text));
}

// Takes the box's height as its width too, which makes a square of 64.
Make<Button> iconButton(std::string_view name, std::string_view picture, const BoxStyle& tone, Action onClick) {
    return buttonBox(name, tone, std::move(onClick)).width(kButtonHeight).add(image(picture).size(38));
}

Make<Button> menuButton(std::string_view name, std::string_view picture, std::string_view text, Action onClick) {
    return tapArea(name, std::move(onClick))
        .padding({2, 5, 2, 4})
        .asColumn(0)
        .add(image(picture).grow(), caption(text, 18));
}

// The watchers hold a reference to the toggle. They sit on nodes inside it, so they do not outlive
// it.
Make<Toggle> toggle(std::string_view name, std::function<std::string()> text, std::function<void(bool)> changed) {
    auto made = make<Toggle>(std::string(name), std::move(changed));
    const Toggle& state = *made;
    // The knob is 34 wide in a groove of 72, so 16 to either side leaves 36 - 16 - 17 = 3 at the
    // end, the width of the groove's outline.
    auto knob =
        make().size(34).background(kKnob).watch([&state](Node& node) { node.position.x = state.isOn ? 16 : -16; });
    auto groove = stack(std::move(knob)).size(72, 40).watch([&state](Node& node) {
        // The tone's two colours are swapped, so the groove shades the opposite way to a button of
        // the same tone.
        const BoxStyle& tone = state.isOn ? theme::confirm : theme::disabled;
        node.background = BoxStyle{tone.bottom, tone.top, 20, theme::ink, 3};
    });
    return made.height(theme::touch)
        .asRow(10)
        .add(std::move(groove), liveLabel(std::move(text), theme::body.left()).oneLine().grow());
}

// Half a knob of padding at each end keeps the knob inside the box at 0 and at 1. In a box 300
// wide the track is 256, and a value of 0.25 puts the knob's centre at 22 + 64 = 86.
Make<Slider> slider(std::string_view name, std::function<void(float)> changed) {
    constexpr float kKnobSize = 44;
    auto made = make<Slider>(std::string(name), std::move(changed));
    const Slider& state = *made;
    auto track = make<ProgressBar>(theme::blue).watch([&state](ProgressBar& bar) { bar.setValue(state.value); });
    // Anchored at the value's fraction of the box, its centre runs over the box without the padding.
    auto knob = make().size(kKnobSize).background(kKnob).watch([&state](Node& node) {
        const Vec2 place{state.value, 0.5f};
        // Compared first, so that the layout is edited only when the value has moved.
        if (node.layout().anchor != place) node.editLayout().anchor = place;
    });
    return made.height(theme::touch).padding(kKnobSize / 2, 0).add(std::move(track), std::move(knob));
}

Make<InputField> inputField(std::string_view name, std::string_view placeholder, std::size_t mostLetters) {
    return make<InputField>(std::string(name), theme::body.sized(24).left(), mostLetters)
        .with([&](InputField& made) { made.placeholder = placeholder; })
        .watch([](InputField& made) {
            made.background = made.stage()->focused() == &made ? theme::focusedField : theme::field;
        })
        .padding(18, 12)
        .height(kButtonHeight);
}

// The right margin of -10 cancels the right padding of 10: the box reaches 10 past its parent's
// edge while the rows keep the full width.
Make<ScrollList> scrollList(float gap) {
    return make<ScrollList>().asColumn(gap).padding({0, 4, 10, 4}).margin({0, 0, -10, 0}).grow();
}

Make<Node> amount(std::string_view picture, Make<Label> text, float iconSize) {
    return row(6, image(picture).size(iconSize), text.oneLine());
}

// The count must stay the last child, because rewardTile() finds it there to widen it. The picture
// is inset by a tenth of the side, so a side of 112 leaves it 89.6.
Make<Node> tile(Make<Image> frame, Make<Image> picture, Make<Label> count, float side) {
    const float inset = side * 0.1f;
    return stack(std::move(frame), picture.margin({inset, inset, inset, inset}),
                 count.oneLine().at(anchor::bottom, {0, -3}).width(side - 8))
        .size(side);
}

Make<Node> lockCover(float iconSize) {
    return cover("icons/lock", iconSize);
}

Make<Node> lockHaze(float iconSize) {
    return lockCover(iconSize).background(theme::haze);
}

Make<Node> doneCover(float iconSize) {
    return cover("icons/checkMark", iconSize);
}

Make<Image> watermark(std::string_view picture) {
    return image(picture).size(220).at(anchor::bottom, {0, -100}).with([](Image& made) { made.opacity = 0.3f; });
}

Make<Node> loadingOverlay() {
    auto spinner = image("icons/spinner").size(72).watch([](Node& node) {
        // One turn a second: at 12.25 s the angle is 90 degrees. The whole seconds are dropped
        // while the time is still a double, so the angle stays exact however long the game has
        // run.
        node.rotation = static_cast<float>(std::fmod(node.stage()->time().realTime(), 1.0) * 360);
    });
    return stack(std::move(spinner)).background(theme::veil).overlay().solid().order(1).hidden();
}

// The fill starts 3 in from the left, the width of the track's outline; arrangeChildren() takes
// off the same 3 on every side. The text scales with the bar but never falls below
// `kSmallestText`.
ProgressBar::ProgressBar(Color color, float height) {
    background = theme::track;
    editLayout().size.y = height;
    add(image("ui/barFill").tint(color).at(anchor::left, {3, 0}).into(fill_)).slice = 10;
    add(caption("", std::max(kSmallestText, height * 0.62f)).overlay().into(text_));
}

// NaN fails the comparison with 0 and so counts as empty. An unchanged value costs no new layout,
// so this may be called every frame.
void ProgressBar::setValue(double value) {
    const float clamped = value > 0 ? static_cast<float>(std::min(value, 1.0)) : 0;
    if (clamped == std::exchange(value_, clamped)) return;
    invalidateLayout();
}

// The fill depends on the bar's final size, so it is set here, before the base class places the
// children. A bar of 200 by 26 at 0.25 gets a fill of 48.5 by 20.
void ProgressBar::arrangeChildren() {
    const Vec2 filled = (size() - Vec2{6, 6}) * Vec2{value_, 1};
    if (fill_->layout().size != filled) fill_->editLayout().size = filled;
    Node::arrangeChildren();
}

// No tab is chosen until select() is called. The pages are not owned and must live as long as the
// bar.
TabBar::TabBar(std::vector<Tab> tabs) {
    editLayout() = {.size = {kAuto, 60}, .flow = Flow::Row, .gap = 8};
    for (Tab& tab : tabs) {
        Button& made = add(button(tab.name, tab.text, theme::quiet, std::move(tab.open)).height(kAuto).grow());
        tabs_.emplace_back(&made, tab.page);
    }
}

// An index past the end leaves no tab chosen and hides every page. A page belongs to one tab only,
// since the turn of a second one would set its visibility again.
void TabBar::select(std::size_t chosen) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const auto [tab, page] = tabs_[i];
        tab->background = i == chosen ? theme::neutral : theme::quiet;
        if (page) page->setVisible(i == chosen);
    }
}

RedDot::RedDot() {
    background = BoxStyle{theme::danger.top, theme::danger.bottom, 12, theme::ink, 3};
    editLayout() = {.size = {24, 24}, .anchor = anchor::topRight, .offset = {3, -3}};
    setVisible(false);
}

// Off the stage there is no clock to read, so the dot is switched without restarting its hop.
void RedDot::light(bool lit) {
    setVisible(lit);
    if (stage()) litAt_ = stage()->time().realTime();
}

void RedDot::refresh() {
    constexpr float kHops = 0.6f;
    const float left = std::max(0.f, 1 - static_cast<float>(stage()->time().realTime() - litAt_) / kHops);
    position.y = -10 * left * std::abs(std::sin(radians(360 * left)));
}

}  // namespace ew

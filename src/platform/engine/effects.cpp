#include "platform/engine/effects.h"

#include "platform/engine/painter.h"
#include "platform/engine/random.h"
#include "platform/engine/skeleton.h"
#include "platform/engine/stage.h"
#include "platform/engine/tween.h"

namespace ew {
namespace {

constexpr float kNumberLife = 0.7f;
/// A number is drawn this much larger at first, and comes down to its size in this time.
constexpr float kNumberPop = 1.4f;
constexpr float kNumberPopSeconds = 0.08f;
// In multiples of the text's size.
constexpr float kNumberRise = 2.3f;
/// How far letters reach above and below the middle of their line, and a little for the smoothing of their edges.
constexpr float kAscent = 0.425f;
constexpr float kDescent = 0.515f;
constexpr float kSmoothing = 1;
/// Between the outlines of two numbers, so that "288" and "288" never read as "288288".
constexpr float kNumberGap = 6;
/// Between a number and the edge of the screen.
constexpr float kScreenMargin = 4;

/// What a block of one line covers, centred on `centre` and drawn `scale` times its size: its letters, and around them
/// the outline that `TextBlock::draw` gives them.
Rect inkOf(const TextBlock& block, const TextStyle& style, Vec2 centre, float scale) {
    const float edge = (style.outline.a == 0 ? 0 : 1.2f + style.size / 16) + kSmoothing;
    const float top = (style.size * kAscent + edge) * scale;
    const float half = (block.size().x / 2 + edge) * scale;
    return {centre.x - half, centre.y - top, 2 * half, top + (style.size * kDescent + edge) * scale};
}

/// Fully there for the first part of a life, then fading.
float fade(float progress) {
    return std::min(1.f, (1 - progress) / 0.35f);
}

}  // namespace

Particles::Particles(ParticleStyle look) : style(std::move(look)) {
    editLayout().size = {0, 0};
}

double Particles::now() const {
    return stage() ? stage()->time().now(style.time) : 0;
}

void Particles::burst() {
    burstAt_ = now();
    ++bursts_;
}

void Particles::play() {
    if (playing()) return;
    // After a short pause the old stream goes on, or its particles would vanish in mid-air.
    if (now() - stoppedAt_ > style.life) startedAt_ = now();
    stoppedAt_ = kNever;
}

void Particles::stop() {
    if (playing()) stoppedAt_ = now();
}

void Particles::draw(Painter& painter, const Pen& pen) {
    const double time = now();
    for (int i = 0; burstAt_ && time - *burstAt_ < style.life && i < style.burst; ++i) {
        drawOne(painter, pen, bursts_ << 32 | static_cast<std::uint64_t>(i), static_cast<float>(time - *burstAt_));
    }
    const double first = std::ceil(std::max(startedAt_, time - style.life) * style.rate);
    for (double number = first; number <= std::min(time, stoppedAt_) * style.rate; ++number) {
        drawOne(painter, pen, static_cast<std::uint64_t>(number), static_cast<float>(time - number / style.rate));
    }
}

void Particles::drawOne(Painter& painter, const Pen& pen, std::uint64_t number, float age) const {
    Random own(number);
    const float heading = style.heading + own.range(-0.5f, 0.5f) * style.spread;
    const Vec2 velocity = Transform::rotate(heading).xAxis * (style.speed * own.range(0.5f, 1.f));
    const Vec2 at = box().centre() + velocity * age + Vec2{0, style.gravity * age * age / 2};
    const float progress = std::clamp(age / style.life, 0.f, 1.f);
    // In steps of two units, each a cached picture: a stretched one costs the software renderer far more.
    const float size = 2 * std::round(style.size * mix(1.f, style.endScale, progress) * own.range(0.35f, 0.5f));
    stage()->art().draw(painter, {pen.transform, pen.opacity * fade(progress)}, style.picture,
                        Rect::around(at, {size, size}), style.tint);
}

Flashes::Flashes(TimeBase time, std::size_t most) : time_(time), most_(most) {
    editLayout().size = {0, 0};
}

void Flashes::play(const Flash& flash) {
    if (!stage()) return;
    if (playing_.size() >= most_) playing_.pop_front();
    playing_.emplace_back(flash, stage()->time().now(time_));
}

void Flashes::draw(Painter& painter, const Pen& pen) {
    for (const auto& [flash, since] : playing_) {
        Skeleton* skeleton = stage()->art().rig(flash.rig);
        const double elapsed = stage()->time().now(time_) - since;
        if (!skeleton || elapsed >= skeleton->rest->seconds) continue;
        skeleton->draw(painter, pen.transformed(box().centre() + flash.at, flash.rotation, 1, 1),
                       {&skeleton->outfit({}), skeleton->rest, skeleton->rest->frameAt(elapsed), flash.zoom});
    }
}

FloatingNumbers::FloatingNumbers(std::size_t most) : most_(most) {
    editLayout().size = {0, 0};
}

void FloatingNumbers::show(Number number) {
    if (!stage()) return;
    if (shown_.size() >= most_) shown_.pop_front();
    const float drift = Random(stage()->time().steps()).range(-1.f, 1.f);
    shown_.push_back({std::move(number), stage()->time().realTime(), drift});
}

float FloatingNumbers::ageOf(const Shown& shown) const {
    return static_cast<float>(stage()->time().realTime() - shown.since);
}

void FloatingNumbers::refresh() {
    while (!shown_.empty() && ageOf(shown_.front()) >= kNumberLife) shown_.pop_front();
}

void FloatingNumbers::place(Shown& shown) const {
    Number& number = shown.number;
    if (number.follows) number.at = number.follows->position;
    if (!shown.block) {
        shown.block.emplace(RichText::fromPlain(number.text), number.style, stage()->fonts(), kCanvas.x);
        shown.tagBlock.emplace(RichText::fromPlain(number.tag), number.tagStyle, stage()->fonts(), kCanvas.x);
    }
    const float age = ageOf(shown);
    const float flown = number.style.size * ease(Ease::OutQuad, age / kNumberLife);
    Vec2 centre = box().centre() + number.at + number.offset + Vec2{shown.drift, -kNumberRise} * flown;
    // Wholly on the screen, however near its edge the hit: judged at its largest, so that it does not slide as it pops.
    const Transform toScreen = toCanvas();
    const auto largest = [&](const TextBlock& block, const TextStyle& style, Vec2 at) {
        return toScreen.bounds(inkOf(block, style, at, kNumberPop));
    };
    Rect reach = largest(*shown.block, number.style, centre);
    if (!number.tag.empty()) {
        const Rect tag = largest(*shown.tagBlock, number.tagStyle, centre + number.tagOffset * kNumberPop);
        const float left = std::min(reach.x, tag.x);
        reach = {left, reach.y, std::max(reach.right(), tag.right()) - left, reach.h};
    }
    const float pushRight = std::max(0.f, kScreenMargin - reach.x);
    const float pushLeft = std::max(0.f, reach.right() - (kCanvas.x - kScreenMargin));
    if (toScreen.xAxis.x > 0 && reach.w < kCanvas.x) centre.x += (pushRight - pushLeft) / toScreen.xAxis.x;
    shown.centre = centre;
    shown.pop = 1 + (kNumberPop - 1) * std::max(0.f, 1 - age / kNumberPopSeconds);
    shown.covers = {inkOf(*shown.block, number.style, centre, shown.pop), std::nullopt};
    if (!number.tag.empty()) {
        shown.covers.tag = inkOf(*shown.tagBlock, number.tagStyle, centre + number.tagOffset * shown.pop, shown.pop);
    }
}

float FloatingNumbers::reachBelow(const TextStyle& style) {
    return inkOf({}, style, {}, kNumberPop).bottom();
}

bool FloatingNumbers::near(const Drawn& drawn, const Rect& other, float gap) {
    const auto meets = [&](const Rect& own) { return !own.grown(gap).intersection(other).empty(); };
    return meets(drawn.number) || (drawn.tag && meets(*drawn.tag));
}

void FloatingNumbers::draw(Painter& painter, const Pen& pen) {
    for (auto shown = shown_.rbegin(); shown != shown_.rend(); ++shown) {
        if (shown->buried) continue;
        place(*shown);
        const auto meetsNewer = [&](const Shown& newer) {
            if (newer.buried) return false;
            const auto meets = [&](const Rect& other) { return near(shown->covers, other, kNumberGap); };
            return meets(newer.covers.number) || (newer.covers.tag && meets(*newer.covers.tag));
        };
        shown->buried = std::any_of(shown_.rbegin(), shown, meetsNewer) ||
                        std::ranges::any_of(keepClear, [&](const Rect& kept) { return near(shown->covers, kept, 0); });
    }
    for (const Shown& shown : shown_) {
        if (shown.buried) continue;
        const Pen placed = pen.transformed(shown.centre, 0, shown.pop, fade(ageOf(shown) / kNumberLife));
        shown.block->draw(painter, placed, stage()->fonts(), {});
        shown.tagBlock->draw(painter, placed.moved(shown.number.tagOffset), stage()->fonts(), {});
    }
}

std::vector<FloatingNumbers::Drawn> FloatingNumbers::drawn() const {
    std::vector<Drawn> drawn;
    for (const Shown& shown : shown_) {
        if (!shown.buried && shown.block) drawn.push_back(shown.covers);
    }
    return drawn;
}

void FloatingNumbers::collectTexts(std::vector<ShownText>& texts) {
    for (const Shown& shown : shown_) {
        texts.push_back({shown.number.text});
        if (!shown.number.tag.empty()) texts.push_back({shown.number.tag});
    }
}

}  // namespace ew

#pragma once

// Cosmetic nodes. They only note when something began, and work out its look from the time when they are drawn: they
// cost next to nothing while nobody watches, and they never touch the game's random source. Places are measured from
// the centre of the node's box, which is a point unless it is given a size.

#include <deque>
#include <limits>
#include <optional>
#include <string>

#include "platform/engine/node.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/text.h"

namespace ew {

struct ParticleStyle {
    std::string picture;
    Color tint = kWhite;
    float size = 24;
    float endScale = 0.3f;
    float life = 0.6f;
    float speed = 160;    ///< The fastest; the slowest have half of it.
    float heading = -90;  ///< Degrees, clockwise from the right.
    float spread = 360;
    float gravity = 0;
    int burst = 12;   ///< How many `burst()` throws.
    float rate = 30;  ///< How many a second between `play()` and `stop()`.
    TimeBase time = TimeBase::Real;
};

class Particles : public Node {
public:
    explicit Particles(ParticleStyle look);

    ParticleStyle style;

    void burst();
    void play();
    /// Emits no more; those in the air fly on.
    void stop();
    bool playing() const { return stoppedAt_ == kNever; }

protected:
    void draw(Painter& painter, const Pen& pen) override;

private:
    static constexpr double kNever = std::numeric_limits<double>::max();

    double now() const;
    void drawOne(Painter& painter, const Pen& pen, std::uint64_t number, float age) const;

    std::optional<double> burstAt_;
    std::uint64_t bursts_ = 0;
    double startedAt_ = 0;
    double stoppedAt_ = -1;
};

/// Short animations, each played once from a rig: hits, explosions, deaths. The oldest give way in a crowd.
class Flashes : public Node {
public:
    struct Flash {
        std::string_view rig;  ///< Must outlive the flash: a literal.
        Vec2 at;
        float zoom = 1;
        float rotation = 0;
    };

    explicit Flashes(TimeBase time = TimeBase::Game, std::size_t most = 24);

    void play(const Flash& flash);
    void clear() { playing_.clear(); }

protected:
    void draw(Painter& painter, const Pen& pen) override;

private:
    TimeBase time_;
    std::size_t most_;
    std::deque<std::pair<Flash, double>> playing_;
};

/// Numbers that pop, rise and fade, in real time so that they can be read at any speed. The oldest give way in a crowd,
/// and one that a newer number comes near is drawn no more: in a heap none could be read, and two that touch read as
/// one. Nor is one drawn once it reaches a place that is to be kept clear. All of it is judged by what the letters and
/// their outline cover as they are drawn, popped up to 1.4 times their size at first.
class FloatingNumbers : public Node {
public:
    struct Number {
        std::string text;
        TextStyle style;
        Vec2 at;
        /// While it exists, `at` follows its `position`; it must share this node's coordinates.
        Handle<Node> follows;
        Vec2 offset;
        /// A word that stands `tagOffset` from it, and comes and goes with it.
        std::string tag;
        TextStyle tagStyle;
        Vec2 tagOffset;
    };

    explicit FloatingNumbers(std::size_t most = 40);

    void show(Number number);
    /// How far below its middle a number of this style reaches at its largest: a number that is to begin above a line
    /// stands that much higher.
    static float reachBelow(const TextStyle& style);
    void clear() { shown_.clear(); }

    /// In this node's coordinates, as of the frame being drawn: a face that must stay readable.
    std::vector<Rect> keepClear;

    /// What a drawn number covers, its tag apart, in this node's coordinates.
    struct Drawn {
        Rect number;
        std::optional<Rect> tag;
    };
    /// As of the last frame drawn.
    std::vector<Drawn> drawn() const;

protected:
    void refresh() override;
    void draw(Painter& painter, const Pen& pen) override;
    void collectTexts(std::vector<ShownText>& texts) override;

private:
    struct Shown {
        Number number;
        double since;
        float drift;
        std::optional<TextBlock> block;
        std::optional<TextBlock> tagBlock;
        /// Where the middle of its letters stands in this frame.
        Vec2 centre;
        /// How large it is drawn in this frame.
        float pop = 1;
        /// What it covers as drawn in this frame.
        Drawn covers;
        bool buried = false;
    };

    float ageOf(const Shown& shown) const;
    void place(Shown& shown) const;
    /// Whether what it covers comes nearer than `gap` to this.
    static bool near(const Drawn& drawn, const Rect& other, float gap);

    std::size_t most_;
    std::deque<Shown> shown_;
};

}  // namespace ew

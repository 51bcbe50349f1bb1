#pragma once

#include <functional>
#include <list>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"

namespace ew {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, SmootherStep };

/// Maps 0 to 0 and 1 to 1; the two back easings overshoot in between.
float ease(Ease kind, float t);

struct Tween {
    float seconds = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    TimeBase time = TimeBase::Real;
    std::function<void(float)> apply;  ///< Gets the eased progress once a frame, and exactly 1 at the end.
    std::function<void()> onComplete;
};

/// Plays one tween inside a routine, or, started by itself, as one.
Routine animate(const Scheduler& scheduler, Tween tween);

/// Tweens that are declared once and played by id. Those that share an id play together, each after its own delay.
class Tweens {
public:
    explicit Tweens(Scheduler& scheduler) : routines_(scheduler) {}

    void add(std::string id, Tween tween);
    /// Starts those that stand at their beginning; one that runs or has finished is left alone.
    void play(std::string_view id);
    /// Stops them and puts back their start values.
    void rewind(std::string_view id);
    void restart(std::string_view id);

private:
    struct Entry {
        std::string id;
        Tween tween;
        bool played = false;
        RoutineId run;
    };

    std::list<Entry> entries_;
    Routines routines_;
};

}  // namespace ew

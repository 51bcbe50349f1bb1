/*
 * Computes easing curves and drives tweens frame by frame as routines. Playing an id starts one
 * routine for each matching entry not yet played; rewinding stops those routines, clears their
 * marks and applies progress 0, after which they can be played again.
 */
#include "platform/engine/tween.h"

namespace ew {

float ease(Ease kind, float t) {
    constexpr float kOvershoot = 1.70158f;
    switch (kind) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InBack: return t * t * (t + kOvershoot * (t - 1));
        // Mirrors InBack: at t = 0.5, InBack gives 0.25 * (0.5 - 0.85079), about -0.088, so this
        // gives about 1.088.
        case Ease::OutBack: return 1 - ease(Ease::InBack, 1 - t);
        case Ease::SmootherStep: return t * t * t * (t * (6 * t - 15) + 10);
    }
    return t;
}

Routine animate(const Scheduler& scheduler, Tween tween) {
    const double start = scheduler.now(tween.time) + tween.delay;
    while (true) {
        const double elapsed = scheduler.now(tween.time) - start;
        // The margin absorbs rounding in the subtraction, which could otherwise cost one more
        // frame. A tween of 0 seconds leaves here before the division below.
        if (elapsed >= tween.seconds - 1e-6) break;
        if (elapsed >= 0) tween.apply(ease(tween.ease, static_cast<float>(elapsed / tween.seconds)));
        co_await nextFrame();
    }
    tween.apply(1);
    if (tween.onComplete) tween.onComplete();
}

void Tweens::add(std::string id, Tween tween) {
    entries_.push_back({std::move(id), std::move(tween)});
}

void Tweens::play(std::string_view id) {
    for (Entry& entry : entries_) {
        if (entry.id != id || std::exchange(entry.played, true)) continue;
        entry.run = routines_.start(animate(routines_.scheduler(), entry.tween));
    }
}

void Tweens::rewind(std::string_view id) {
    // Backwards, so that where a later tween undoes an earlier one, the earlier one's start value stands.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->id != id) continue;
        entry->run.stop();
        entry->played = false;
        entry->tween.apply(0);
    }
}

void Tweens::restart(std::string_view id) {
    rewind(id);
    play(id);
}

}  // namespace ew

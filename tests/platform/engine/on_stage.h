/*
 * A fixture drives a stage by hand, with no window or real clock, in frames of 0.02 seconds.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/engine/make.h"
#include "platform/engine/stage.h"

namespace ew {

inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.w << " x " << r.h << " at " << r.x << ", " << r.y;
}

/// An empty stage with its time.
class OnStage : public testing::Test {
protected:
    template <class T>
    T& add(Make<T>&& node) {
        return stage.root().add(std::move(node));
    }

    void wait(double seconds) {
        for (long i = std::lround(seconds * 50); i > 0; --i) {
            time.advance(0.02);
            stage.endFrame();
        }
    }

    void tap(Vec2 point) {
        stage.pointerDown(point);
        stage.pointerUp(point);
    }

    Rect rectOf(const Node* node) {
        // Layout is brought up to date here; no frame ends, so destroyed nodes are not yet
        // deleted.
        stage.present();
        return stage.canvasRect(*node);
    }

    // Declared before the stage, which refers to it and must be destroyed first.
    Scheduler time;
    Stage stage{time};
};

}  // namespace ew

#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/node.h"
#include "platform/engine/tween.h"

namespace ew {

/// A layer in which drops, draws and rewards fly to their counters. Points are on the canvas.
class FlyingIcons : public Node {
public:
    struct Flight {
        std::string_view picture;
        Vec2 from;
        Vec2 to;
        float size = 48;
        float delay = 0;  ///< It waits at `from`, in sight.
        float seconds = 0.5f;
        Ease ease = Ease::InOutQuad;
        TimeBase time = TimeBase::Game;
    };

    explicit FlyingIcons(Scheduler& time);

    void fly(const Flight& flight, std::function<void()> arrived = {});

private:
    Routines routines_;
};

}  // namespace ew

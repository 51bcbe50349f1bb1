#pragma once

#include <string>

#include "platform/engine/label.h"
#include "platform/engine/signal.h"
#include "platform/engine/tween.h"

namespace ew {

/// The toast through which every message reaches the player. It takes no presses.
class AlarmManager : public Node {
public:
    explicit AlarmManager(Scheduler& time);

    /// There is no queue: a new alert replaces the one on screen.
    void Alarm(std::string title, std::string sub);

    Signal<const std::string&, const std::string&> shown;

    /// Where it shows an alert.
    const Node& band() const { return *panel_; }

private:
    Node* panel_ = nullptr;
    Label* title_ = nullptr;
    Label* sub_ = nullptr;
    Tweens tweens_;
};

}  // namespace ew

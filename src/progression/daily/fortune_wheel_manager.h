#pragma once

#include "app/context.h"
#include "app/kit/widgets.h"
#include "platform/engine/routine.h"
#include "progression/daily/roulette.h"

namespace ew {

/// The wheel, its turn button and the free-turn countdown. Every turn costs one clover, whatever the countdown says,
/// and a clover spent is a prize paid: no save holds the one without the other.
class FortuneWheelManager : public Node {
public:
    explicit FortuneWheelManager(SceneContext& context);

    /// The wheel's middle, for the panel's start button.
    Node& hub() { return *hub_; }

    /// Does nothing during a spin.
    void TurnWheel();
    /// Stops a running spin on its sector at once, and pays it.
    void finishSpin();

    /// The first call starts the countdown, from the moment at which this device first showed the wheel.
    void startTimer();
    void ResetTimer();

private:
    Make<Node> sectorFace(std::size_t sector);
    Make<Button> turnButton(std::string_view name, const BoxStyle& tone);
    std::string timerText();

    Routine spin();
    /// Credits the running spin's prize, once.
    void RewardCoins();

    SceneContext& context_;
    const std::vector<FortuneWheelSector> Sectors = loadSectors();
    Node* Circle = nullptr;
    Node* hub_ = nullptr;

    bool _isStarted = false;
    float _startAngle = 0;
    float _finalAngle = 0;
    /// Of the running spin: the prize code while it is owed, and then what it paid.
    std::optional<int> owed_;
    Granted paid_;

    std::optional<DateTime> _nextFreeTurnTime;
    bool _isFreeTurnAvailable = false;
    Routines routines_;
};

}  // namespace ew

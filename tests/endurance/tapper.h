#pragma once

#include <deque>
#include <map>

#include "platform/engine/random.h"
#include "platform/engine/window.h"
#include "support/play.h"

namespace ew {

/// Plays with no plan, the same way for the same seed. It never presses a button that ends the game.
class Tapper {
public:
    Tapper(Player& player, std::uint64_t seed) : player_(player), random_(seed) {}

    /// Uses one reachable control, and prefers the operations that it has used least.
    void useAControl();
    /// Drags, scrolls or types anywhere, as no script would.
    void fumble();
    void linger();
    void switchAFault();
    void endFaults();
    void draw();

    /// The error screen or the duplicate-login screen stands, or the game has quit.
    bool gameIsOver();
    bool showsLoadingOverlay();
    /// Closes whatever covers the field. False when that cannot be done.
    bool returnToField();

    bool oneIn(int times) { return random_.range(0, times) == 0; }
    void note(std::string deed);
    /// The last things done and what is on the screen, for a failure's message.
    std::string story();
    std::size_t operationsUsed() const { return uses_.size(); }

private:
    template <class Items>
    const auto& anyOf(const Items& items) {
        return items[random_.range(0, static_cast<int>(std::size(items)))];
    }
    Vec2 anyPoint() { return {random_.range(-20.f, 740.f), random_.range(-20.f, 1300.f)}; }
    std::string chooseControl();
    Stage& stage();

    Player& player_;
    Random random_;
    std::map<std::string, int> uses_;
    std::deque<std::string> deeds_;
    Offscreen screen_{180, 320};
};

}  // namespace ew

#pragma once

#include "app/context.h"
#include "platform/engine/label.h"
#include "platform/engine/routine.h"

namespace ew {

/// The power-save screen: a clock and the battery level, at ten frames a second, while the game goes on unseen.
class OfflineModePopUp : public Node {
public:
    explicit OfflineModePopUp(Context& context);

    void OpenOfflineModePopUp();
    void CloseOfflineModePopUp();

    /// Whether it now covers the game, which then need not be drawn.
    Signal<bool> covering;

private:
    void PowerSave();
    Routine refreshWhileShown();

    Context& context_;
    Label* TimeSi = nullptr;
    Label* TimeBun = nullptr;
    Label* Batteryz = nullptr;
    Routines routines_;
};

}  // namespace ew

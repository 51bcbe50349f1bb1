#pragma once

#include <optional>

#include "platform/engine/image.h"

namespace ew {

/// A tier's badge. From grade 4 on, a band of its own colour sweeps over it and back, in game time.
class ShineEffect : public Image {
public:
    explicit ShineEffect(int tier = 1) { showTier(tier); }

    /// The clamped tier's picture and shine.
    void showTier(int tier);
    /// Sets the shine grade, 1 to 10, and restarts the sweep. Any other value keeps the colour.
    void ChangeColor(int type);

protected:
    void refresh() override;

private:
    int colorType = 1;
    Color color_;
    std::optional<double> sweepStart_;
};

}  // namespace ew

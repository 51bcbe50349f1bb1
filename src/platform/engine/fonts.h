#pragma once

#include <memory>

#include "platform/engine/raster.h"

namespace ew {

/// The game's typeface, and a second one for the few signs that it lacks.
class Fonts {
public:
    Fonts();
    ~Fonts();

    bool has(char32_t letter);
    /// How far the pen moves, as a fraction of the text's size. It is the same at every resolution, so that texts
    /// wrap alike in any window.
    float advance(char32_t letter);
    /// The letter, or its outline, offset from the pen on the baseline. A letter that is lacking gives a box.
    Raster rasterise(char32_t letter, int pixels, int outline, Color color);

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace ew

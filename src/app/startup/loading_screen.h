#pragma once

#include "app/kit/widgets.h"

namespace ew {

/// The title picture, with the touch-to-start button, the status line and the progress bar.
class LoadingScreen : public Node {
public:
    explicit LoadingScreen(Action touchToStart);

    Button* TouchToStartGO = nullptr;
    Label* statustext = nullptr;
    ProgressBar* slider = nullptr;
};

}  // namespace ew

#pragma once

#include "platform/engine/result.h"

namespace ew {

class Platform;

/// Runs the game in real time until it quits or is closed, and waits for its last commits. Fails when there is no
/// display, and when progress could not be stored, which the window has then told the player.
Result<> playInWindow(Platform& platform);

}  // namespace ew

#pragma once

#include "battle/rounds.h"
#include "platform/engine/make.h"

namespace ew {

/// A creature at rest, fitted into a square.
Make<Node> portrait(const MonsterLook& look, float side);

}  // namespace ew

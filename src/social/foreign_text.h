#pragma once

#include "platform/engine/make.h"

namespace ew {

/// One line for what another player's game wrote: its tags stay text, and what does not fit is cut short.
inline Make<Label> foreignText(std::string_view text, const TextStyle& style) {
    return label(text, style).plain().oneLine().with([](Label& made) { made.truncates = true; });
}

}  // namespace ew

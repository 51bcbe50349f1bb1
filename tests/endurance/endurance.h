#pragma once

#include "support/play.h"

namespace ew {

/// `./check --long` sets EMBERWAND_LONG_TESTS, and so chooses the second figure.
int shortOrLong(int inShortForm, int inLongForm);

enum class Career { Newcomer, Wealthy, Finished };

/// Enters the game scene that far into the game, in a world with a rival, presents and the coupon "GIFT".
void begin(Player& player, Career career);

}  // namespace ew

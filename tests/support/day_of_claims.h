#pragma once

#include <string_view>

#include "support/play.h"

namespace ew {

/// What a claim says while the new day's reset waits for its answer.
inline constexpr std::string_view kDayBeingChecked = "새로운 하루를 확인하는 중입니다.\n잠시 후 다시 시도해 주세요.";

/// A player whose stored day is yesterday, on a map where nothing can be killed, so that the balances change only by
/// claims. The new day gives 8 gold tickets and an open draw quest.
RecordKeys dayBeforeClaims();
/// As if enough had been drawn since midnight for the draw quest.
void drawForTheQuest(Player& player);
/// By taps, from the field: sweeps every gold ticket and claims the draw quest. Ends on the field.
void sweepAndClaimTheDrawQuest(Player& player);

/// What the day's two claims left in the store, read after a restart.
struct StoredClaims {
    bool ticketsSpent = false;  ///< All 8 of them.
    bool goldPaid = false;
    int sweeps = 0;  ///< How many sweeps of 8 tickets the gold pays for.
    bool questMarked = false;
    bool rubyPaid = false;
    int questsPaid = 0;

    static StoredClaims of(Player& player);
};

/// After a start on the new day: each claim is stored with what pays for it or not at all, and a second try of both
/// pays the day's once. The counts since midnight wait with the reset's keys, and a stop or a failed quit before its
/// answer loses them, so the draws are made again.
void expectEachClaimWithWhatPaysForIt(Player& player);

}  // namespace ew

#pragma once

// The mailbox: its stored form, entries joined by "&" and each "type/count/title/content/expiry", and what reads it,
// claims from it and adds to it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "platform/engine/routine.h"
#include "platform/services/snapshot.h"
#include "record/rewards.h"
#include "record/run_state.h"

namespace ew {

class Database;
class RecordSaver;

inline constexpr char kPresentSeparator = '&';

inline Path mailboxOf(const RunState& run) {
    return run.node() / "Presents";
}

struct PresentEntry {
    std::string type;
    int value = 0;
    std::string title;
    std::string docu;
    DateTime expiry;  ///< By the server's clock, to the minute.

    static std::optional<PresentEntry> parse(std::string_view entry);
    /// Nothing when a field holds a separator, for which the form has no escape.
    std::optional<std::string> stored() const;
    /// What it pays, as a reward's code.
    RewardCode reward() const;
};

/// A stored value at one moment. No claim ever removes a malformed entry.
struct Mailbox {
    struct Waiting {
        std::string entry;  ///< Exactly as it is stored.
        PresentEntry present;
    };

    std::vector<Waiting> presentList;
    std::vector<std::string> expired;
    std::vector<std::string> malformed;

    static Mailbox from(std::string_view stored, DateTime now);

    /// What the panel lists and the badge lights for.
    bool hasClaimable() const { return !presentList.empty(); }
};

/// Pays the present listed at `row` and takes it, with those that had expired, out of the mailbox and out of the stored
/// value as it then stands; the record is saved in the same commit. A row that is not listed pays nothing.
std::optional<Granted> claimPresent(Mailbox& mailbox, std::size_t row, Balances& balances, Database& database,
                                    const RunState& run, RecordSaver& saver);

/// The stored value. A read that fails stops the game.
Task<Result<Snapshot>> readMailbox(SceneContext& context);

/// Appends a present that expires in `day` days. False, with nothing written, without the server's time or the
/// mailbox, and for a field that holds "/" or "&".
Task<bool> GivePresent(SceneContext& context, std::string type, int gaesu, std::string title, std::string nae, int day);

std::string timeLeftText(DateTime::Ticks left);

}  // namespace ew

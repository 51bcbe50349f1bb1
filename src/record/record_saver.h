#pragma once

#include <functional>
#include <vector>

#include "platform/engine/signal.h"
#include "platform/services/database.h"
#include "record/record_keys.h"
#include "record/run_state.h"

namespace ew {

/// Writes the record back. Whatever is written in one frame is one commit, so a "claimed" mark and the save that holds
/// its reward belong in the same call.
class RecordSaver {
public:
    /// `serverTime` gives the minimum date-time while the server's clock is not known.
    RecordSaver(Database& database, PlayerRecord& record, const RunState& run, std::function<DateTime()> serverTime);

    /// Ahead of each save: the moment to credit what is paid for but still being played out.
    Signal<> saving;

    /// Issues the 179 writes, in order, and returns at once.
    void Save();
    /// Writes one of the single-purpose keys that the save leaves alone.
    void write(std::string_view key, Snapshot value);
    /// Notes that the player is here, by the server's clock: time away is counted from this.
    void markPresence();

private:
    Database& database_;
    const RunState& run_;
    std::function<DateTime()> serverTime_;
    std::vector<RecordKey> keys_;
};

}  // namespace ew

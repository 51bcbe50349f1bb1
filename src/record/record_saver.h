#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

    /// The record is as loading left it, and so as storage holds it: a daily reset writes ahead what changes after
    /// this.
    void startFromLoaded();
    /// Issues the 179 writes, in order, and returns at once.
    void Save();
    /// Writes one of the single-purpose keys that the save leaves alone.
    void write(std::string_view key, Snapshot value);
    /// Notes that the player is here, by the server's clock: time away is counted from this.
    void markPresence();

    /// Pays the daily reset into the record, and writes what it changed with `day` as the stored day of the last
    /// reset: all of it if the stored day is still `dayBefore` (nothing, for a new player) when the commit is made, and
    /// none of it otherwise, since another device has paid that day. Answers which, or fails when the commit was
    /// refused whole or lost, which says nothing of the day. Until one of those below is called, a save leaves the
    /// keys that the reset changed alone, so that it can store the reset neither twice nor on top of another device's.
    ///
    /// What the reset changes and is not saved yet (a sweep's tickets, a moment before midnight) is written first, and
    /// unconditionally, as the rest of a claim is: the reset's own write then holds nothing but the reset.
    Reply<bool> payDailyReset(const Snapshot& dayBefore, DateTime day);
    /// Saves write every key again: the reset was stored, or what this device holds is all there is to keep.
    void keepDailyReset();
    /// The keys that saves leave alone until the reset is answered.
    std::vector<std::string> heldKeys() const;
    /// While saves leave some of the reset's keys alone, nothing may spend, mark or credit them: what they held would
    /// be stored apart from what it paid for.
    bool holdsDailyReset() const;
    /// A reset's commit is out, and not answered yet.
    bool awaitsDailyReset() const { return resetAnswer_ && !resetAnswer_->ready(); }
    /// The reset was not stored: the key takes back its `stored` value (a new player's where there is none), and saves
    /// write it again.
    void takeBack(std::string_view key, const Snapshot& stored);
    /// The reset's commit stored nothing: the record takes back the values that it had before the reset, which stay
    /// to be written ahead of the next one.
    void undoDailyReset();
    /// For the last save: if the reset has been answered as stored, writes the keys that saves have left alone since,
    /// with all that was spent from them, and tells whether it did.
    bool storeAnsweredDailyReset();

private:
    Database& database_;
    PlayerRecord& record_;
    const RunState& run_;
    std::function<DateTime()> serverTime_;
    std::vector<RecordKey> keys_;
    /// Beside `keys_`: those that a daily reset that is not yet answered has changed.
    std::vector<bool> held_;
    /// Beside `keys_`: the stored form last written, or found by loading; nothing where it is not known.
    std::vector<std::optional<std::string>> written_;
    /// Beside `keys_`: what the held keys held before the reset.
    std::vector<Snapshot> beforeReset_;
    std::optional<Reply<bool>> resetAnswer_;
};

}  // namespace ew

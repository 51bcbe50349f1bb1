/*
 * Writes the record's keys to the database and carries a daily reset through its conditional
 * commit. Four vectors run side by side by index: the keys, whether each is held, its last written
 * form, and its value before the reset. payDailyReset marks the keys it changed as held and Save
 * skips those, until keepDailyReset, takeBack, undoDailyReset or storeAnsweredDailyReset releases
 * them.
 */
#include "record/record_saver.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace ew {

namespace {

// Erasing keeps the order of the rest, and that order does not depend on the record's values, so
// lists built from two records match index by index. payDailyReset relies on this.
std::vector<RecordKey> savedKeys(PlayerRecord& record) {
    std::vector<RecordKey> keys = recordKeys(record);
    std::erase_if(keys, [](const RecordKey& key) { return key.use == RecordKey::Use::LoadOnly; });
    return keys;
}

}  // namespace

// Members are initialised in the order the class declares them, so keys_ has to stay ahead of the
// three vectors sized from it.
RecordSaver::RecordSaver(Database& database, PlayerRecord& record, const RunState& run,
                         std::function<DateTime()> serverTime)
    : database_(database),
      record_(record),
      run_(run),
      serverTime_(std::move(serverTime)),
      keys_(savedKeys(record)),
      held_(keys_.size()),
      written_(keys_.size()),
      beforeReset_(keys_.size()) {}

void RecordSaver::startFromLoaded() {
    for (std::size_t index = 0; index < keys_.size(); ++index) written_[index] = keys_[index].stored().dump();
}

void RecordSaver::Save() {
    // Comes first, so that what the handlers credit is already in the values read below.
    saving();
    const Path node = run_.node();
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        const RecordKey& key = keys_[index];
        if (std::holds_alternative<RecordKey::SaveTime>(key.field)) {
            markPresence();
        } else if (!held_[index]) {
            Snapshot value = key.stored();
            written_[index] = value.dump();
            database_.set(node / key.key, std::move(value));
        }
    }
    log::debug("저장 끝!");
}

void RecordSaver::write(std::string_view key, Snapshot value) {
    database_.set(run_.node() / key, std::move(value));
}

void RecordSaver::markPresence() {
    const DateTime now = serverTime_();
    if (!now.isMin()) write("Att/LastEnter", now.format(kMinutePattern));
}

Reply<bool> RecordSaver::payDailyReset(const Snapshot& dayBefore, DateTime day) {
    PlayerRecord before = record_;
    // `before` is a copy, so `old` goes on showing the values from before the reset, while keys_
    // follows the record through DailyReset.
    const std::vector<RecordKey> old = savedKeys(before);
    DailyReset(record_);

    const Path node = run_.node();
    // The day mark travels in the same commit as the changes, so neither is stored without the
    // other.
    std::vector<std::pair<Path, Snapshot>> changes{{node / "Att/lastSystemAttDay", day.format(kDayPattern)}};
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        const Snapshot now = keys_[index].stored();
        Snapshot was = old[index].stored();
        if (now.dump() == was.dump()) continue;
        held_[index] = true;
        // An empty written_ differs from every string, so an unknown stored form counts as
        // unsaved. If storage holds 3, the record 1 and the reset makes it 2, then 1 is written
        // ahead and 2 goes into the conditional commit.
        if (written_[index] != was.dump()) {
            written_[index] = was.dump();
            database_.set(node / keys_[index].key, was);
        }
        beforeReset_[index] = std::move(was);
        changes.emplace_back(node / keys_[index].key, now);
    }
    resetAnswer_ = database_.setIf(node / "Att/lastSystemAttDay", dayBefore, std::move(changes));
    return *resetAnswer_;
}

void RecordSaver::keepDailyReset() {
    held_.assign(held_.size(), false);
    resetAnswer_.reset();
}

std::vector<std::string> RecordSaver::heldKeys() const {
    std::vector<std::string> held;
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        if (held_[index]) held.push_back(keys_[index].key);
    }
    return held;
}

bool RecordSaver::holdsDailyReset() const {
    return std::ranges::find(held_, true) != held_.end();
}

void RecordSaver::takeBack(std::string_view name, const Snapshot& stored) {
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        const RecordKey& key = keys_[index];
        if (!held_[index] || key.key != name) continue;
        held_[index] = false;
        written_[index] = stored.dump();
        const Snapshot& value = stored.exists() ? stored : key.fresh;
        if (value.exists() && !key.load(value.text())) log::warning("The stored value of {} cannot be used", key.key);
    }
    // Once the last held key is back, the answer is dropped and awaitsDailyReset no longer reports
    // on this reset.
    if (heldKeys().empty()) resetAnswer_.reset();
}

void RecordSaver::undoDailyReset() {
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        if (!held_[index]) continue;
        const RecordKey& key = keys_[index];
        if (!key.load(beforeReset_[index].text())) log::warning("The value of {} cannot be taken back", key.key);
        // Forgetting the written form makes the next payDailyReset that changes this key write its
        // value ahead.
        written_[index].reset();
    }
    keepDailyReset();
}

bool RecordSaver::storeAnsweredDailyReset() {
    if (!resetAnswer_ || !resetAnswer_->ready()) return false;
    const Result<bool> paid = resetAnswer_->get();
    // Covers a failed commit as well as a day that another device has paid; the keys stay held and
    // nothing is written.
    if (!paid || !*paid) return false;
    const Path node = run_.node();
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        if (!held_[index]) continue;
        // Reads the present value, not the one the reset produced, so spending since then is
        // included.
        Snapshot value = keys_[index].stored();
        written_[index] = value.dump();
        database_.set(node / keys_[index].key, std::move(value));
    }
    keepDailyReset();
    return true;
}

}  // namespace ew

#include "record/record_saver.h"

#include "platform/engine/log.h"

namespace ew {

RecordSaver::RecordSaver(Database& database, PlayerRecord& record, const RunState& run,
                         std::function<DateTime()> serverTime)
    : database_(database), run_(run), serverTime_(std::move(serverTime)), keys_(recordKeys(record)) {
    std::erase_if(keys_, [](const RecordKey& key) { return key.use == RecordKey::Use::LoadOnly; });
}

void RecordSaver::Save() {
    saving();
    const Path node = run_.node();
    for (const RecordKey& key : keys_) {
        if (std::holds_alternative<RecordKey::SaveTime>(key.field)) {
            markPresence();
        } else {
            database_.set(node / key.key, key.stored());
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

}  // namespace ew

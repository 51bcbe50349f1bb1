#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/services/snapshot.h"
#include "record/player_record.h"

namespace ew {

/// One key of the player's node, bound to the field of a record that it holds.
struct RecordKey {
    // Fields whose stored form is not the plain one of their type.
    struct RoundName {
        Map* value;
    };
    struct IntAsText {
        int* value;
    };
    struct UnlockedText {
        bool* value;
    };
    /// The server time of the save, which is no field of the record.
    struct SaveTime {};

    using Field = std::variant<int*, float*, bool*, BigInt*, std::string*, std::vector<std::string>*, std::vector<int>*,
                               RoundName, IntAsText, UnlockedText, SaveTime>;

    enum class Use { LoadAndSave, LoadOnly, SaveOnly };

    std::string key;
    Field field;
    /// The node whose read brings this key, and whose absence makes the loader write `fresh`.
    std::string node;
    /// A new player's value. Without one, nothing is written and the field keeps its default.
    Snapshot fresh;
    Use use = Use::LoadAndSave;

    Snapshot stored() const;
    /// False, and nothing changed, when the text does not parse into the field's type.
    bool load(const std::string& text) const;
};

/// The one table behind the loader and the save, in the order of the save. It points into `record`.
std::vector<RecordKey> recordKeys(PlayerRecord& record);

}  // namespace ew

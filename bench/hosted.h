#pragma once

// What the benchmarks of a hosted world share.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/result.h"
#include "record/record_keys.h"

namespace ew::bench {

template <class T>
T must(Result<T> result) {
    if (!result) throw std::runtime_error(result.error());
    return std::move(*result);
}

/// The keys that a save writes, in its order.
inline std::vector<std::string> savedKeys() {
    PlayerRecord record;
    std::vector<std::string> keys;
    for (const RecordKey& key : recordKeys(record)) {
        if (key.use != RecordKey::Use::LoadOnly) keys.push_back(key.key);
    }
    return keys;
}

}  // namespace ew::bench

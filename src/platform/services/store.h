#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/result.h"
#include "platform/services/path.h"
#include "platform/services/snapshot.h"

namespace ew {

/// One step of a commit. Its path is legal. See `Database` for what each kind promises.
struct Write {
    enum class Kind {
        Set,
        SetUnique,
        AppendEntry,
        RemoveEntry,
        /// Changes nothing. If a text other than `value` stands at `path`, the commit's later writes below the parent
        /// of `path` are refused.
        Guard,
        /// Changes nothing. Unless the text `value` stands at `path`, or nothing does where `value` is nothing, it and
        /// the writes that it covers are refused: those that follow it with serials up to `through`.
        Expect,
    };

    Kind kind = Kind::Set;
    Path path;
    /// The node for `Set`, a text for the others.
    Snapshot value;
    char separator = 0;
    /// Rises over the life of one `Store`; 0 for a guard and for a write that is never sent again. A store that can
    /// lose the answer to a commit skips the serials it has already applied, since the writes will come again, and
    /// gives an `Expect` that it has already tested the answer of that first test: what its own writes, or anyone's
    /// since, have made of the node says nothing of whether they were made.
    std::uint64_t serial = 0;
    /// For `Expect`.
    std::uint64_t through = 0;
};

/// A write that a stored commit left out for good.
struct Refusal {
    enum class Reason {
        /// Another child holds the text of a `SetUnique`.
        Taken,
        /// A guard found another device's code.
        Superseded,
        /// The signed-in player may not write there.
        Forbidden,
        /// An `Expect` found another value.
        Unmet,
    };

    /// Its place among the commit's writes.
    std::size_t index = 0;
    Reason reason = Reason::Forbidden;
};

/// What the rankings need of one player's record, unchecked.
struct Standing {
    std::string id;
    /// The player's node, or at least its children named in `kStandingKeys`.
    Snapshot record;
};

/// The storage under a `Database`. Every call blocks, for a bounded time, and one thread calls at a time. A store that
/// has lost its connection makes a new one at the next call.
class Store {
public:
    virtual ~Store() = default;

    virtual Result<Snapshot> read(const Path& path) = 0;
    virtual Result<std::optional<std::string>> findChild(const Path& parent, const std::string& key,
                                                         const std::string& text) = 0;
    /// Applies the writes in order, as one durable transaction. A failure means that it is worth trying again.
    virtual Result<std::vector<Refusal>> commit(const std::vector<Write>& writes) = 0;
    /// Of every player. For the operators.
    virtual Result<std::vector<Standing>> standings() = 0;
};

}  // namespace ew

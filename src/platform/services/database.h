#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/reply.h"
#include "platform/services/path.h"
#include "platform/services/snapshot.h"

namespace ew {

/// The world's JSON tree. Call it from the main thread; storage runs on another.
///
/// Writes are applied in the order issued, and a read sees every write issued before it. The writes of one frame are
/// one durable transaction. A commit that fails is logged, kept and tried again in order; until it is stored, reads
/// fail. A request with an illegal path fails, and such a write is logged as an error and dropped.
class Database {
public:
    virtual ~Database() = default;

    virtual Reply<Snapshot> read(const Path& path) = 0;
    /// The key of one child of `parent` whose own child `key` is this text, found by an index; none when there is none.
    virtual Reply<std::optional<std::string>> findChild(const Path& parent, const std::string& key,
                                                        const std::string& text) = 0;

    /// Replaces the node.
    virtual void set(const Path& path, Snapshot value) = 0;
    /// Sets `parent/<child>/<key>` unless another child of `parent` has this text under that key when the commit is
    /// made. Answers true once it is stored, and false when the text is taken. If the commit fails, so does the
    /// reply, and this write alone is not tried again.
    virtual Reply<bool> setUnique(const Path& path, const std::string& text) = 0;
    /// These two change a text of entries joined by `separator` as it stands when the commit is made.
    virtual void appendEntry(const Path& path, char separator, const std::string& entry) = 0;
    /// Removes the first entry equal to `entry`, if there is one.
    virtual void removeEntry(const Path& path, char separator, const std::string& entry) = 0;
    /// Writes this device's code to `path`. Once another code stands there, no later write of this device reaches
    /// anything below the parent of `path`: each commit tests that, and drops them.
    virtual void claim(const Path& path, const std::string& code) = 0;
    /// Sets each node of `values` if the text `expected` stands at `path` when the commit is made, or nothing does
    /// where `expected` is nothing, and none of them otherwise. Answers which, once the commit is stored: a commit
    /// that fails keeps them, and the answer waits for the one that is stored. A commit that the world refuses before
    /// it tests the text (a suspended player's, a superseded device's) answers a failure: nothing was learnt.
    virtual Reply<bool> setIf(const Path& path, Snapshot expected, std::vector<std::pair<Path, Snapshot>> values) = 0;

    /// Hands the frame's requests to storage.
    virtual void endFrame() = 0;
    /// Ends the frame, and blocks until every request so far is answered and every commit was tried. Costs next to
    /// nothing when there is none.
    virtual void settle() = 0;
    /// Ends the frame and waits for the pending commits. Fails when some are still not stored, and for good once
    /// another device has signed in with the record, whose writes this one's commits then leave out.
    virtual Result<> flush(std::chrono::milliseconds timeout) = 0;

    // For telling the player how storing goes. Each costs a lock, no more.
    /// Stands for every write issued so far.
    virtual std::uint64_t mark() const = 0;
    /// Whether the commits have come past every write issued before `mark` was taken: stored it, or left it out for
    /// good. Never once another device has signed in with the record: those left out are not kept.
    virtual bool stored(std::uint64_t mark) const = 0;
    /// The newest write that a stored commit left out for good, though it was meant to be made: refused by the rights
    /// of the player, or by another device's sign-in. 0 for none.
    virtual std::uint64_t lastLeftOut() const = 0;
    /// While commits fail and are kept to be tried again: why.
    virtual std::optional<Failure> failing() const = 0;
};

}  // namespace ew

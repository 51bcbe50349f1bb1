// GCC 12 takes the unused half of a Result<std::optional<…>> for an uninitialised value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/services/queued_database.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/engine/log.h"

namespace ew {
namespace {

using namespace std::chrono_literals;

constexpr auto kRetryPause = 1s;
constexpr auto kFlushRetryPause = 100ms;

// Turns an exception into a failure of the call's own result type, so that an error thrown by the
// store reaches the requester and does not end the worker thread.
template <class Call>
auto caught(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& error) {
        return Failure{error.what()};
    }
}

Failure superseded() {
    return {"another device plays this record", Failure::Cause::Superseded};
}

/// The path may hold anything, so it is not repeated.
Failure illegalPath() {
    return {"the path holds an illegal key"};
}

/// Leaves out the writes whose node a later `Set` replaces. Nothing is left out across a guard or an expect, since what
/// follows it may yet be refused.
void dropReplaced(std::vector<Write>& writes) {
    std::unordered_set<std::string> replaced;
    const auto isReplaced = [&](Path path) {
        // The root is looked up before the walk gives up, so a `Set` of the root replaces all that
        // came before it.
        while (!replaced.contains(path.text())) {
            if (path.text().empty()) return false;
            path = path.parent();
        }
        return true;
    };
    std::vector<Write> needed;
    // From the newest back: of `a/b` and then a `Set` of `a`, the latter is met first, and `a/b`
    // is dropped because its parent is in `replaced`.
    for (auto write = writes.rbegin(); write != writes.rend(); ++write) {
        // Cleared before the test, so that a guard or an expect is itself never dropped.
        if (write->kind == Write::Kind::Guard || write->kind == Write::Kind::Expect) replaced.clear();
        if (isReplaced(write->path)) continue;
        if (write->kind == Write::Kind::Set) replaced.insert(write->path.text());
        needed.push_back(std::move(*write));
    }
    std::ranges::reverse(needed);
    writes = std::move(needed);
}

bool isGuard(const Write& write) {
    return write.kind == Write::Kind::Guard;
}

}  // namespace

void QueuedDatabase::Requests::append(Requests&& later) {
    if (empty()) {
        *this = std::move(later);
        return;
    }
    std::ranges::move(later.writes, std::back_inserter(writes));
    std::ranges::move(later.reads, std::back_inserter(reads));
    // The keys are serials, each given out once, so `merge` leaves nothing behind.
    verdicts.merge(later.verdicts);
    expectations.merge(later.expectations);
}

// The thread may enter `work` before this constructor ends, so whatever it uses must be
// initialised ahead of `thread_`.
QueuedDatabase::QueuedDatabase(std::unique_ptr<Store> store) : store_(std::move(store)), thread_([this] { work(); }) {}

// The worker still serves what was handed over to `ended_`, in one last try. Requests left in
// `frame_` are not handed over here.
QueuedDatabase::~QueuedDatabase() {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    asked_.notify_one();
}

// The query runs on the worker after its round's commit, so it sees the writes issued before it,
// and those issued later in the same round. If that commit fails the read fails too, and does not
// show a tree without those writes.
template <class T, class Query>
Reply<T> QueuedDatabase::ask(const Path& path, Query query) {
    if (!path.legal()) return Reply<T>::immediate(illegalPath());
    const Answer<T> answer;
    frame_.reads.emplace_back([answer, query = std::move(query)](const Result<>& stored) {
        answer.give(stored ? caught(query) : Result<T>(stored.failure()));
    });
    return answer.reply();
}

Reply<Snapshot> QueuedDatabase::read(const Path& path) {
    return ask<Snapshot>(path, [this, path] { return store_->read(path); });
}

Reply<std::optional<std::string>> QueuedDatabase::findChild(const Path& parent, const std::string& key,
                                                            const std::string& text) {
    // A child inherits the legality of its parent, so this one path checks both `parent` and
    // `key`.
    return ask<std::optional<std::string>>(parent.child(key),
                                           [this, parent, key, text] { return store_->findChild(parent, key, text); });
}

bool QueuedDatabase::issue(Write write) {
    if (!write.path.legal()) {
        log::error("A write was dropped: {}", illegalPath().message);
        return false;
    }
    // A guard uses up no serial: after `claim`, `lastSerial_` is still that of its `Set`.
    if (!isGuard(write)) write.serial = ++lastSerial_;
    frame_.writes.push_back(std::move(write));
    return true;
}

void QueuedDatabase::set(const Path& path, Snapshot value) {
    issue({Write::Kind::Set, path, std::move(value)});
}

Reply<bool> QueuedDatabase::setUnique(const Path& path, const std::string& text) {
    if (!issue({Write::Kind::SetUnique, path, text})) return Reply<bool>::immediate(illegalPath());
    return frame_.verdicts[lastSerial_].reply();
}

void QueuedDatabase::appendEntry(const Path& path, char separator, const std::string& entry) {
    issue({Write::Kind::AppendEntry, path, entry, separator});
}

void QueuedDatabase::removeEntry(const Path& path, char separator, const std::string& entry) {
    issue({Write::Kind::RemoveEntry, path, entry, separator});
}

void QueuedDatabase::claim(const Path& path, const std::string& code) {
    // The code is written before the guard that carries the same code. With an illegal path
    // neither is issued.
    if (issue({Write::Kind::Set, path, code})) issue({Write::Kind::Guard, path, code});
}

Reply<bool> QueuedDatabase::setIf(const Path& path, Snapshot expected, std::vector<std::pair<Path, Snapshot>> values) {
    if (!issue({Write::Kind::Expect, path, std::move(expected)})) return Reply<bool>::immediate(illegalPath());
    // An index and not a reference, since each `set` may reallocate the vector.
    const std::size_t expect = frame_.writes.size() - 1;
    for (auto& [node, value] : values) set(node, std::move(value));
    // Marks the last write that hangs on the condition: an expect with serial 7 and two values, 8
    // and 9, reaches through 9.
    frame_.writes[expect].through = lastSerial_;
    return frame_.expectations[frame_.writes[expect].serial].reply();
}

// Needs `mutex_` held. Gives the number of the round to wait for. With nothing new and no failure
// to retry that is the last round asked for, which may still be running, so waiting for it covers
// all that was handed over.
std::uint64_t QueuedDatabase::askForRound() {
    if (frame_.empty() && !failure_) return roundsAsked_;
    ended_.append(std::exchange(frame_, {}));
    asked_.notify_one();
    return ++roundsAsked_;
}

void QueuedDatabase::endFrame() {
    // Needs no lock, as the worker never touches `frame_`.
    if (frame_.empty()) return;
    const std::lock_guard lock(mutex_);
    askForRound();
}

void QueuedDatabase::settle() {
    std::unique_lock lock(mutex_);
    const std::uint64_t round = askForRound();
    // A served round may have failed to store its writes; `flush` is the call that tells.
    served_.wait(lock, [&] { return roundsServed_ >= round; });
}

Result<> QueuedDatabase::flush(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    while (true) {
        const std::uint64_t round = askForRound();
        // The predicate also holds at once for a round already served. When time runs out, an
        // earlier failure says more than the silence does.
        if (!served_.wait_until(lock, deadline, [&] { return roundsServed_ >= round; })) {
            return failure_.value_or(Failure{"the database does not answer"});
        }
        if (!failure_) break;
        // No further try is begun that could not start before the deadline.
        if (std::chrono::steady_clock::now() + kFlushRetryPause >= deadline) return *failure_;
        // Waiting on the condition variable releases `mutex_`, which the worker needs to finish a
        // round.
        served_.wait_for(lock, kFlushRetryPause);
    }
    if (superseded_) return superseded();
    // A loss is told once: this clears it, and the next flush can succeed.
    if (loss_) return *std::exchange(loss_, {});
    return Done{};
}

bool QueuedDatabase::stored(std::uint64_t mark) const {
    const std::lock_guard lock(mutex_);
    // `storedThrough_` also passes over writes that a successful commit refused; `lastLeftOut`
    // tells of those.
    return storedThrough_ >= mark && !superseded_;
}

std::uint64_t QueuedDatabase::lastLeftOut() const {
    const std::lock_guard lock(mutex_);
    return lastLeftOut_;
}

std::optional<Failure> QueuedDatabase::failing() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void QueuedDatabase::work() {
    std::unique_lock lock(mutex_);
    const auto wanted = [this] { return stopping_ || roundsAsked_ > roundsServed_; };
    while (true) {
        if (failure_) {
            // The wait ends after the pause even if nobody asks, and the round that follows tries
            // the kept writes again.
            asked_.wait_for(lock, kRetryPause, wanted);
        } else {
            asked_.wait(lock, wanted);
        }
        // Writes in `kept_` do not hold up the end: without new requests, a store that stays away
        // is not tried again.
        if (stopping_ && ended_.empty()) return;
        // Read under the same lock as `ended_`, so the requests of all rounds up to this number
        // are in this batch or an earlier one. Rounds asked for while it is served get higher
        // numbers and wait for the next turn.
        const std::uint64_t round = roundsAsked_;
        Requests requests = std::exchange(ended_, {});
        // The store may be slow, and the main thread must be able to hand over requests meanwhile.
        // `kept_` and `expecting_` need no lock, as the worker alone uses them.
        lock.unlock();
        serve(std::move(requests));
        lock.lock();
        roundsServed_ = round;
        served_.notify_all();
    }
}

void QueuedDatabase::serve(Requests requests) {
    // Checked once for a batch, so a batch is taken or lost as a whole, and `kept_` may outgrow
    // the limit by one batch.
    if (kept_.size() < kMostKept) {
        std::ranges::move(requests.writes, std::back_inserter(kept_));
        expecting_.merge(requests.expectations);
    } else if (!requests.writes.empty()) {
        // Otherwise `commit` would answer `true` for unique writes that were never sent.
        requests.verdicts.clear();
        const std::lock_guard lock(mutex_);
        if (!loss_) log::error("Too many writes are waiting to be stored: new ones are lost");
        loss_ = Failure{"some writes were lost while the database was away"};
    }

    const Result<std::uint64_t> newest = commit(requests.verdicts);
    const Result<> stored = newest ? Result<>(Done{}) : newest.failure();
    if (!stored) {
        for (const auto& [serial, verdict] : requests.verdicts) verdict.give(stored.failure());
        // Not tried again: the caller has just been told of the failure, and storing the text
        // later would belie that. Expects stay, with their answers waiting in `expecting_`.
        std::erase_if(kept_, [](const Write& write) { return write.kind == Write::Kind::SetUnique; });
        // The elements were moved out one by one, so the vector keeps its size and still tells
        // whether this batch brought writes. A mere retry has nothing new to replace older writes.
        if (!requests.writes.empty()) dropReplaced(kept_);
    }
    {
        const std::lock_guard lock(mutex_);
        // After a success only guards are left, so this implies a failure. If the failed commit
        // held nothing but unique writes, there is nothing to retry and `failure_` is cleared.
        const bool keeping = !std::ranges::all_of(kept_, isGuard);
        if (keeping && !failure_) log::error("A commit failed and will be tried again: {}", stored.error());
        if (stored && failure_) log::debug("The commits that had failed are stored");
        failure_ = keeping ? std::optional(stored.failure()) : std::nullopt;
        // A commit with nothing to send gives 0, which must not lower the mark.
        if (newest) storedThrough_ = std::max(storedThrough_, *newest);
    }
    for (const auto& read : requests.reads) read(stored);
}

/// The guards stay in `kept_` for good, and so lead every later commit.
Result<std::uint64_t> QueuedDatabase::commit(const std::map<std::uint64_t, Answer<bool>>& verdicts) {
    if (std::ranges::all_of(kept_, isGuard)) return 0;
    const auto refusals = caught([this] { return store_->commit(kept_); });
    if (!refusals) return refusals.failure();

    // An expect refused for another reason than its value was never tested: what it says of the node is unknown.
    std::unordered_map<std::uint64_t, Result<bool>> answers;
    std::vector<const Write*> forbidden;
    for (const Refusal& refusal : *refusals) {
        // Refusals count by position in `kept_` as it was sent, and `forbidden` points into it, so
        // it must not change before the end of this function.
        const Write& write = kept_.at(refusal.index);
        noteRefusal(write, refusal.reason);
        if (refusal.reason == Refusal::Reason::Forbidden) forbidden.push_back(&write);
        if (write.kind == Write::Kind::Expect) {
            answers.emplace(write.serial, refusal.reason == Refusal::Reason::Unmet
                                              ? Result<bool>(false)
                                              : Failure{"the condition was refused untested", Failure::Cause::Refused});
        }
        const auto verdict = verdicts.find(write.serial);
        if (verdict == verdicts.end()) continue;
        const bool taken = refusal.reason == Refusal::Reason::Taken;
        // A taken text is a proper answer, `false`; any other refusal is a failure.
        verdict->second.give(taken ? Result<bool>(false) : Failure{"the write was refused"});
    }
    // One line a commit, since a suspended player's whole save is refused.
    if (!forbidden.empty()) {
        log::error("{} writes were dropped, the first for lack of permission to write {}", forbidden.size(),
                   forbidden.front()->path.text());
    }
    // Reaches those not answered in the loop above, whose unique writes were therefore stored.
    for (const auto& [serial, verdict] : verdicts) verdict.give(true);
    if (refusals->empty()) forgetRefusals();
    std::uint64_t newest = 0;
    for (const Write& write : kept_) {
        newest = std::max(newest, write.serial);
        if (write.kind != Write::Kind::Expect) continue;
        // Looked up by serial in `expecting_` and not in this batch, since an expect may have
        // waited through several failed commits.
        if (const auto expectation = expecting_.extract(write.serial)) {
            const auto answer = answers.find(write.serial);
            expectation.mapped().give(answer == answers.end() ? Result<bool>(true) : answer->second);
        }
    }
    // Refused writes go along with the stored ones: a refusal is final, and only a failed commit
    // is repeated.
    std::erase_if(kept_, std::not_fn(isGuard));
    return newest;
}

// A game's saves write the whole record, so once one is stored whole the writes refused before it (a suspension that
// was lifted meanwhile) have nothing left to lose. Writes lost while the world was away are another matter.
void QueuedDatabase::forgetRefusals() {
    const std::lock_guard lock(mutex_);
    if (loss_ && loss_->cause == Failure::Cause::Refused) loss_.reset();
}

void QueuedDatabase::noteRefusal(const Write& write, Refusal::Reason reason) {
    // `Taken` and `Unmet` are answers that the caller hears, so they do not count as writes left
    // out.
    const bool leftOut = reason == Refusal::Reason::Superseded || reason == Refusal::Reason::Forbidden;
    const std::lock_guard lock(mutex_);
    if (leftOut) lastLeftOut_ = std::max(lastLeftOut_, write.serial);
    if (reason == Refusal::Reason::Superseded) {
        // The flag stays set from here on, so the warning is logged once however many writes are
        // refused.
        if (!std::exchange(superseded_, true))
            log::warning("{}: this one no longer writes to it", superseded().message);
    } else if (reason == Refusal::Reason::Forbidden) {
        loss_ = Failure{"no permission to write " + write.path.text(), Failure::Cause::Refused};
    }
}

}  // namespace ew

#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/database.h"
#include "platform/services/store.h"

namespace ew {

/// Keeps the promises of `Database` over any `Store`, which it calls on a thread of its own.
///
/// That thread works in rounds. A round takes every frame that has ended, commits their writes behind those kept from
/// failed rounds, and then answers their reads.
class QueuedDatabase final : public Database {
public:
    /// Kept writes that a later one replaces are dropped, so play never comes near this. Beyond it, new frames are
    /// lost whole.
    static constexpr std::size_t kMostKept = 10'000;

    explicit QueuedDatabase(std::unique_ptr<Store> store);
    /// Tries the frames that have ended once more at most. Call `flush` first to learn whether they were stored.
    ~QueuedDatabase() override;

    Reply<Snapshot> read(const Path& path) override;
    Reply<std::optional<std::string>> findChild(const Path& parent, const std::string& key,
                                                const std::string& text) override;

    void set(const Path& path, Snapshot value) override;
    Reply<bool> setUnique(const Path& path, const std::string& text) override;
    void appendEntry(const Path& path, char separator, const std::string& entry) override;
    void removeEntry(const Path& path, char separator, const std::string& entry) override;
    void claim(const Path& path, const std::string& code) override;
    Reply<bool> setIf(const Path& path, Snapshot expected, std::vector<std::pair<Path, Snapshot>> values) override;

    void endFrame() override;
    void settle() override;
    Result<> flush(std::chrono::milliseconds timeout) override;

    std::uint64_t mark() const override { return lastSerial_; }
    bool stored(std::uint64_t mark) const override;
    std::uint64_t lastLeftOut() const override;
    std::optional<Failure> failing() const override;

private:
    struct Requests {
        std::vector<Write> writes;
        /// By serial, for each `SetUnique`.
        std::map<std::uint64_t, Answer<bool>> verdicts;
        /// By serial, for each `Expect`.
        std::map<std::uint64_t, Answer<bool>> expectations;
        /// Each is told whether the writes before it are stored.
        std::vector<std::function<void(const Result<>&)>> reads;

        bool empty() const { return writes.empty() && reads.empty(); }
        void append(Requests&& later);
    };

    bool issue(Write write);
    template <class T, class Query>
    Reply<T> ask(const Path& path, Query query);
    /// With the lock held. Gives the number of the round that will have tried everything so far.
    std::uint64_t askForRound();

    void work();
    void serve(Requests requests);
    /// Gives the newest serial that it stored.
    Result<std::uint64_t> commit(const std::map<std::uint64_t, Answer<bool>>& verdicts);
    void noteRefusal(const Write& write, Refusal::Reason reason);
    void forgetRefusals();

    // The main thread's.
    Requests frame_;
    std::uint64_t lastSerial_ = 0;

    // The storage thread's.
    std::unique_ptr<Store> store_;
    std::vector<Write> kept_;
    /// Of the kept `Expect`s, which are answered once they are stored.
    std::map<std::uint64_t, Answer<bool>> expecting_;

    // Shared, under the mutex.
    mutable std::mutex mutex_;
    std::condition_variable asked_;
    std::condition_variable served_;
    Requests ended_;
    std::uint64_t roundsAsked_ = 0;
    std::uint64_t roundsServed_ = 0;
    /// Why writes are being kept.
    std::optional<Failure> failure_;
    /// Why writes were given up since the last `flush`, or since the last commit stored whole after a refusal.
    std::optional<Failure> loss_;
    /// Every write up to this serial is stored or given up.
    std::uint64_t storedThrough_ = 0;
    /// Since a commit found that another device has signed in: nothing of the record is stored any more.
    bool superseded_ = false;
    std::uint64_t lastLeftOut_ = 0;
    bool stopping_ = false;

    std::jthread thread_;
};

}  // namespace ew

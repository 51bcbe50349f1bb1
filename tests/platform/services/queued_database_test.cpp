/*
 * Drives the queue that stands between the game and a slow or failing store, using a store whose
 * commit is a function supplied by the test. Writes gather in the queue, are handed over when a
 * frame ends, and stay there while the store fails. The tests look at what finally arrives, and at
 * what mark(), stored(), failing() and flush() tell meanwhile.
 */
#include "platform/services/queued_database.h"

#include <gmock/gmock.h>

#include <atomic>
#include <semaphore>

namespace ew {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using Writes = std::vector<Write>;
using Receipt = Result<std::vector<Refusal>>;

class ScriptedStore final : public Store {
public:
    explicit ScriptedStore(std::function<Receipt(const Writes&)> onCommit) : onCommit_(std::move(onCommit)) {}

    Result<Snapshot> read(const Path&) override { return Snapshot(); }
    Result<std::optional<std::string>> findChild(const Path&, const std::string&, const std::string&) override {
        return Failure{"not scripted"};
    }
    Receipt commit(const Writes& writes) override { return onCommit_(writes); }
    Result<std::vector<Standing>> standings() override { return Failure{"not scripted"}; }

private:
    std::function<Receipt(const Writes&)> onCommit_;
};

class QueuedDatabaseTest : public testing::Test {
protected:
    // Throws while `away` is set, so a store that throws is covered as well as one that returns a
    // failure. The semaphore is released after `stored` is filled, so a test that acquires it may
    // then read the vector.
    Receipt commit(const Writes& writes) {
        if (away) throw std::runtime_error("away");
        for (const Write& write : writes) stored.push_back(write.path.text() + "=" + write.value.text());
        commits.release();
        return std::vector<Refusal>();
    }

    std::atomic<bool> away = true;
    std::vector<std::string> stored;
    std::counting_semaphore<> commits{0};
    // Declared last and so destroyed first: its commits use the members above.
    QueuedDatabase database{std::make_unique<ScriptedStore>([this](const Writes& writes) { return commit(writes); })};
};

TEST_F(QueuedDatabaseTest, ALongOutageKeepsOnlyTheLatestSaveAndRetriesUnasked) {
    database.set(Path("p/dup"), "before the claim");
    database.claim(Path("p/dup"), "CODE");
    // Setting the node replaces the child written just before it, and each save replaces the one
    // before, so of a thousand only 999 arrives. The set made after the claim must stay behind it,
    // while the one made before it is dropped.
    for (int save = 0; save < 1000; ++save) {
        database.set(Path("p/node/child"), save);
        database.set(Path("p/node"), save);
        database.set(Path("p/dup"), "after the claim");
        database.settle();
    }
    away = false;
    // Nothing calls settle() once the store is back, so this returns only if the queue tries again
    // by itself.
    commits.acquire();
    EXPECT_THAT(stored, ElementsAre("p/dup=CODE", "p/dup=CODE", "p/node=999", "p/dup=after the claim"));
}

TEST_F(QueuedDatabaseTest, TellsWhetherWritesAreStoredAndWhyNotWhileTheyAreKept) {
    database.set(Path("coins"), 1);
    const std::uint64_t save = database.mark();
    EXPECT_FALSE(database.stored(save)) << "the frame has not ended";
    EXPECT_FALSE(database.failing());
    database.settle();
    EXPECT_FALSE(database.stored(save));
    EXPECT_EQ(database.failing()->message, "away");

    away = false;
    database.set(Path("coins"), 2);
    database.settle();
    // The first save never reached the store itself, but the newer value for the same path did,
    // and that counts as stored.
    EXPECT_TRUE(database.stored(save));
    EXPECT_TRUE(database.stored(database.mark()));
    EXPECT_FALSE(database.failing());
    database.set(Path("coins"), 3);
    EXPECT_FALSE(database.stored(database.mark()));
}

TEST_F(QueuedDatabaseTest, WhatCannotBeKeptIsLostWholeAndFlushSaysSo) {
    // Appended entries cannot replace one another as sets to one path do, so they fill the queue
    // to its limit. The two writes of the next frame are then both dropped, and flush() reports
    // the loss although all that was kept gets stored.
    for (std::size_t i = 0; i < QueuedDatabase::kMostKept; ++i) database.appendEntry(Path("list"), '/', "entry");
    database.settle();
    database.set(Path("mark"), 1);
    database.set(Path("reward"), 1);
    database.settle();
    away = false;
    EXPECT_FALSE(database.flush(30s));
    EXPECT_EQ(stored.size(), QueuedDatabase::kMostKept);
}

TEST(QueuedDatabase, AStoreThatHangsHoldsUpNeitherAFrameNorQuitting) {
    std::counting_semaphore<> permits(0);
    QueuedDatabase database(std::make_unique<ScriptedStore>([&](const Writes&) -> Receipt {
        permits.acquire();
        return std::vector<Refusal>();
    }));
    // Permits come only after this loop, so an endFrame() that waited for the store would hang
    // here.
    for (int frame = 0; frame < 3; ++frame) {
        database.set(Path("count"), frame);
        database.endFrame();
    }
    EXPECT_FALSE(database.flush(20ms));
    permits.release(3);
    EXPECT_TRUE(database.flush(30s));
}

TEST(QueuedDatabase, AForbiddenWriteIsNotKeptAndFlushNamesIt) {
    QueuedDatabase database(std::make_unique<ScriptedStore>([](const Writes&) -> Receipt {
        // The refusal's 1 is the index within the commit, so it means the second write, "theirs".
        // The next flush succeeds because a forbidden write is not tried again.
        return std::vector<Refusal>{{1, Refusal::Reason::Forbidden}};
    }));
    database.set(Path("mine"), 1);
    database.set(Path("theirs"), 1);
    const Result<> flushed = database.flush(30s);
    ASSERT_FALSE(flushed);
    EXPECT_THAT(flushed.error(), testing::HasSubstr("theirs"));
    EXPECT_TRUE(database.flush(30s));
}

}  // namespace
}  // namespace ew

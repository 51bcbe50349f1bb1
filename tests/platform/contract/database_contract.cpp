/*
 * Checks what the database of every world has to guarantee: the order of writes, whole commits,
 * conditions, lists, unique nicknames and rankings. Writes are queued on a device and sent by
 * endFrame(), settle() or flush(), and many tests use the gap between queueing and sending to let
 * another device or a fault come in between. What was really stored is mostly read through the
 * console, which has its own connection and is not reached by the faults. Two tests fork writers,
 * and those must not have a world open in the parent at that moment.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/contract/contract.h"
#include "platform/engine/random.h"
#include "platform/services/sign_in.h"

namespace ew {
namespace {

using namespace std::chrono_literals;

/// Runs `body` in a process of its own. No world may be open in this one.
template <class Body>
pid_t spawn(Body body) {
    // The child never returns from here: it ends by _exit, so it neither runs the rest of the test
    // program nor flushes output buffers copied from the parent. An exception becomes status 1.
    // The parent gets the process id at once and has to collect the child with statusOf().
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child > 0) return child;
    try {
        body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        _exit(1);
    }
    _exit(0);
}

// Blocks until the child has ended and gives the raw wait status: 0 for a normal exit with code 0,
// otherwise a value for macros such as WIFSIGNALED.
int statusOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Gives the id of the player whose record has this nickname, or nothing if there is none.
std::optional<std::string> holderOf(World& world, const std::string& nickname) {
    const auto reply = world.database().findChild(Path("UserData"), "usernickname", nickname);
    world.database().settle();
    return must(reply.get());
}

TEST_P(DatabaseContract, ANewWorldSignsAPlayerInAndHoldsTheGameData) {
    const auto world = device("ann");
    const Account account = must(world->signIn().signIn().get());
    EXPECT_EQ(account.id, "ann");
    EXPECT_NE(account.displayName, "");
    EXPECT_EQ(must(readNow(*world, Path("GameData/maintainance"))).text(), "0");
    // Signing in alone leaves no record behind.
    EXPECT_FALSE(must(readNow(*world, ann)).exists());
}

TEST_P(DatabaseContract, ValuesComeBackAsWritten) {
    const auto world = device("ann");
    // Each value is one that a careless store would change: digits with leading zeros, an empty
    // string, a number too long for 64 bits, escapes and line ends, and a key made of SQL.
    // Comparing the dumps also tells the string "7" from the number 7.
    const Snapshot values = tree(R"({"int": -7, "float": 0.1, "digits": "007", "empty": "", "deep": {"er": {"est": 1}},
        "big": "123456789012345678901234567890", "text": "한글 \"q\" \\ \r\n", "'; DROP TABLE nodes; --": "%_"})");
    setNow(*world, ann / "values", values);
    EXPECT_EQ(stored(ann / "values"), values.dump());
    EXPECT_EQ(stored(ann / "values/deep/er"), R"({"est":1})");
    // Reading below a leaf gives null and is no failure.
    EXPECT_EQ(stored(ann / "values/int/below"), "null");
}

TEST_P(DatabaseContract, ASetReplacesItsNodeAndNoNeighbour) {
    const auto world = device("ann");
    const Path node = ann / "n";
    // In ASCII "-" comes shortly before "/" and "0" directly after it, and "%" is a wildcard in
    // SQL patterns. A replacement that matches the paths below "a/" too widely would hit one of
    // these neighbours.
    setNow(*world, node, tree(R"({"a": {"x": 1, "y": 2}, "a-": 3, "a0": 4, "ab": 5, "%": 6})"));
    const std::string neighbours = R"("a-":3,"a0":4,"ab":5})";
    // The steps build on one another. A leaf replaces a subtree, then a deeper path turns that
    // leaf 9 back into a node, and removing the last leaf also removes its empty parents, so that
    // "a" disappears.
    const struct {
        const char* path;
        Snapshot value;
        std::string expected;
    } steps[] = {
        {"%", Snapshot(), R"({"a":{"x":1,"y":2},)"},
        {"a", tree(R"({"z": 1})"), R"({"a":{"z":1},)"},
        {"a", 9, R"({"a":9,)"},
        {"a/b/c", "leaf", R"({"a":{"b":{"c":"leaf"}},)"},
        {"a/b/c", Snapshot(), "{"},
    };
    for (const auto& step : steps) {
        setNow(*world, node / step.path, step.value);
        EXPECT_EQ(stored(node), step.expected + neighbours) << step.path;
    }
}

TEST_P(DatabaseContract, WritesApplyInOrderAndAReadSeesThoseBeforeIt) {
    const auto world = device("ann");
    Database& database = world->database();
    // Fifty frames are sent without waiting for an answer; 49 is left only if they are applied in
    // order.
    for (int frame = 0; frame < 50; ++frame) {
        database.set(ann / "count", frame);
        database.endFrame();
    }
    database.set(ann / "node/old", 1);
    // Replacing the whole node drops "old" queued before it, while the writes to "a" queued after
    // it still count, the last one with 3.
    database.set(ann / "node", tree(R"({"a": 1, "b": 1})"));
    database.set(ann / "node/a", 2);
    database.set(ann / "node/a", 3);
    EXPECT_EQ(must(readNow(*world, ann)).dump(), R"({"count":49,"node":{"a":3,"b":1}})");
}

TEST_P(DatabaseContract, AnIllegalKeyFailsAndSpoilsNoOtherWrite) {
    const auto world = device("ann");
    for (const char* key : {"", "a/b", "..", "a#", "$a", "[0]", "a\nb", "\xff"}) {
        EXPECT_FALSE(readNow(*world, ann.child(key))) << key;
        // The bad write goes into the same queue as the good one below. setNow() throws if its
        // flush fails, so the bad write must be dropped without failing the flush.
        world->database().set(ann.child(key), 1);
    }
    setNow(*world, ann / "coins", "5");
    EXPECT_EQ(stored(ann), R"({"coins":"5"})");
}

TEST_P(DatabaseContract, EntriesChangeTheListAsItStandsAtTheCommit) {
    const auto world = device("ann");
    Database& database = world->database();
    const Path list = ann / "Presents";
    // Removing from a list that does not exist must not create one.
    database.removeEntry(list, '&', "a");
    database.settle();
    EXPECT_EQ(stored(list), "null");

    database.appendEntry(list, '&', "a");
    database.settle();
    EXPECT_EQ(stored(list), R"("a")");

    // These three are still queued when the console replaces the list, so they work on "ab&a&b&a".
    // The first whole entry "a" goes, "ab" and the later "a" stay, "absent" changes nothing and
    // "z" is added at the end: "ab&b&a&z".
    database.removeEntry(list, '&', "a");
    database.removeEntry(list, '&', "absent");
    database.appendEntry(list, '&', "z");
    setNow(console(), list, "ab&a&b&a");
    database.settle();
    EXPECT_EQ(stored(list), R"("ab&b&a&z")");

    for (const char* entry : {"z", "ab", "a", "b"}) database.removeEntry(list, '&', entry);
    database.settle();
    // A list that has lost its last entry stays as an empty string, unlike one that was never
    // written.
    EXPECT_EQ(stored(list), R"("")");
}

TEST_P(DatabaseContract, OnlyOnePlayerGetsANickname) {
    const auto first = device("ann");
    const auto second = device("bob");
    // A nickname deeper in the record must not count; the search looks at the field directly below
    // each player.
    setNow(*second, bob / "nested/usernickname", "마법사");
    EXPECT_EQ(holderOf(*first, "마법사"), std::nullopt);

    // Both devices ask before either sends. Which of them wins is left open, so the checks below
    // follow the actual winner.
    const Reply<bool> anns = first->database().setUnique(ann / "usernickname", "마법사");
    const Reply<bool> bobs = second->database().setUnique(bob / "usernickname", "마법사");
    first->database().endFrame();
    second->database().endFrame();
    ASSERT_NE(must(anns.get()), must(bobs.get()));

    const bool annWon = must(anns.get());
    EXPECT_EQ(holderOf(*second, "마법사"), annWon ? "ann" : "bob");
    // Part of a nickname finds nobody.
    EXPECT_EQ(holderOf(*second, "마법"), std::nullopt);
    EXPECT_EQ(stored((annWon ? bob : ann) / "usernickname"), "null");
}

TEST_P(DatabaseContract, AFailedCommitIsKeptAndStoredInOrder) {
    const auto world = device("ann");
    Database& database = world->database();
    faults.database = true;
    database.set(ann / "Presents", "a");
    database.set(ann / "coins", "1");
    // A nickname claim fails at once when storing fails and is not tried again later: the final
    // record has no nickname. The plain writes around it are kept.
    const Reply<bool> nickname = database.setUnique(ann / "usernickname", "Ann");
    database.settle();
    database.appendEntry(ann / "Presents", '&', "b");
    database.set(ann / "coins", "2");
    EXPECT_FALSE(readNow(*world, ann));
    EXPECT_FALSE(nickname.get());
    EXPECT_FALSE(database.flush(50ms));
    EXPECT_EQ(stored(ann), "null");

    faults.database = false;
    database.settle();
    // The entry queued during the fault is appended to the value queued before it, giving "a&b",
    // and the later coins win.
    EXPECT_EQ(stored(ann), R"({"Presents":"a&b","coins":"2"})");
    EXPECT_TRUE(database.flush(5s));
}

TEST_P(DatabaseContract, ANewerDeviceEndsTheOlderOnesWrites) {
    const auto older = device("ann");
    older->database().claim(ann / "dup", "OLDER");
    setNow(*older, ann / "coins", "1");

    // Issued before the newer device came, and stored after.
    older->database().set(ann / "coins", "stale");
    const auto newer = device("ann");
    // Claiming the same node under another name is what shuts the older device out. Its "stale"
    // coins, queued earlier but sent later, must not replace the 2.
    newer->database().claim(ann / "dup", "NEWER");
    setNow(*newer, ann / "coins", "2");
    older->database().settle();
    older->database().appendEntry(ann / "Presents", '&', "stale");
    // Writing its own name back into the node does not give the older device its right to write
    // again. Reading still works, as the next check shows.
    older->database().set(ann / "dup", "OLDER");

    EXPECT_EQ(must(readNow(*older, ann)).dump(), R"({"coins":"2","dup":"NEWER"})");
    // What it leaves out is never called stored, and quitting says why.
    EXPECT_FALSE(older->database().stored(older->database().mark()));
    const Result<> quit = older->database().flush(5s);
    ASSERT_FALSE(quit);
    EXPECT_EQ(quit.failure().cause, Failure::Cause::Superseded);
}

TEST_P(DatabaseContract, ASetOnAConditionIsMadeOnlyWhileTheConditionHolds) {
    const auto world = device("ann");
    Database& database = world->database();
    const Path day = ann / "day";
    // Writes the day and the tickets together if the day still has the value `before`; an empty
    // snapshot stands for a day not yet written.
    const auto pay = [&](Snapshot before, const char* after, int tickets) {
        return database.setIf(day, std::move(before), {{day, after}, {ann / "tickets", tickets}});
    };
    const Reply<bool> first = pay({}, "05-01", 3);
    // Queued together with the first, but judged after it: the day is "05-01" by then, so the 6
    // tickets are not paid.
    const Reply<bool> again = pay({}, "05-01", 6);
    database.set(ann / "coins", "1");
    database.settle();
    EXPECT_TRUE(must(first.get()));
    EXPECT_FALSE(must(again.get()));
    EXPECT_EQ(stored(ann), R"({"coins":"1","day":"05-01","tickets":3})");

    // Kept while storing fails, in order, and none of them left out as replaced by a later one.
    faults.database = true;
    // Expects a day that is no longer stored, so it is refused once storing works again, while the
    // one after it goes through.
    const Reply<bool> stale = pay("04-30", "05-09", 99);
    const Reply<bool> due = pay("05-01", "05-02", 6);
    database.settle();
    database.set(ann / "coins", "2");
    database.settle();
    // Unlike a nickname claim, a conditional set stays unanswered during the fault and gets its
    // answer from the later commit.
    EXPECT_FALSE(due.ready());
    faults.database = false;
    database.settle();
    EXPECT_FALSE(must(stale.get()));
    EXPECT_TRUE(must(due.get()));
    EXPECT_EQ(stored(ann), R"({"coins":"2","day":"05-02","tickets":6})");
}

TEST_P(DatabaseContract, OfTwoDevicesThatSetOnTheSameConditionOnlyOneDoes) {
    const auto older = device("ann");
    const auto newer = device("ann");
    setNow(*older, ann / "day", "05-01");
    const auto pay = [&](World& world, int tickets) {
        return world.database().setIf(ann / "day", "05-01", {{ann / "day", "05-02"}, {ann / "tickets", tickets}});
    };
    const Reply<bool> olders = pay(*older, 3);
    const Reply<bool> newers = pay(*newer, 6);
    // Both conditions held when the sets were issued. The second commit must look at the day again
    // and find it changed.
    older->database().endFrame();
    newer->database().endFrame();
    ASSERT_NE(must(olders.get()), must(newers.get()));
    EXPECT_EQ(stored(ann / "tickets"), must(olders.get()) ? "3" : "6");
}

TEST_P(DatabaseContract, AKilledWriterLeavesEachFrameWholeOrAbsent) {
    constexpr int kKeys = 60;
    Random random(1);
    for (int run = 0; run < 10; ++run) {
        // Each run starts far above the frames of the one before, so an old save cannot be
        // mistaken for one of this run.
        const int firstFrame = run * 1'000'000;
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t writer = spawn([&] {
            const auto world = device("ann");
            for (int frame = firstFrame;; ++frame) {
                for (int key = 0; key < kKeys; ++key) world->database().set(ann / "save" / std::to_string(key), frame);
                world->database().settle();
                // Reports once, after the first frame is settled, so the kill below always finds
                // at least one whole frame of this run.
                if (frame == firstFrame && write(started[1], "!", 1) != 1) return;
            }
        });
        // With the parent's copy of the write end closed, read() returns 0 if the writer dies
        // early, instead of waiting forever.
        close(started[1]);
        char mark = 0;
        EXPECT_EQ(read(started[0], &mark, 1), 1);
        close(started[0]);
        // A varying delay of up to 20 ms makes the kill land at different points of a commit; the
        // fixed seed repeats the same delays.
        std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 20'000)));
        kill(writer, SIGKILL);
        // Ended by the signal means that the writer was still at work and had not stopped on an
        // error.
        ASSERT_TRUE(WIFSIGNALED(statusOf(writer)));

        // The device is a temporary that is gone after this statement, so no world is open here
        // when the next run forks.
        const Snapshot save = must(readNow(*device("ann"), ann / "save"));
        ASSERT_EQ(save.keys().size(), kKeys);
        EXPECT_GE(std::stoi(save.child("0").text()), firstFrame);
        for (const std::string& key : save.keys()) ASSERT_EQ(save.child(key).text(), save.child("0").text());
    }
}

TEST_P(DatabaseContract, ProcessesThatStartTogetherLoseNoneOfEachOthersWrites) {
    constexpr std::size_t kEntries = 25;
    std::vector<pid_t> writers;
    for (const char* entry : {"a", "b", "c"}) {
        writers.push_back(spawn([&] {
            const auto world = device("ann");
            for (std::size_t i = 0; i < kEntries; ++i) {
                world->database().appendEntry(ann / "list", '/', entry);
                // Flushing after every entry makes the three processes take turns often, and the
                // long limit leaves time to wait for the others.
                must(world->database().flush(30s));
            }
        }));
    }
    // All writers are collected before stored() opens the console in this process.
    for (const pid_t writer : writers) EXPECT_EQ(statusOf(writer), 0);
    const std::string list = stored(ann / "list");
    for (const char entry : {'a', 'b', 'c'}) EXPECT_EQ(std::ranges::count(list, entry), kEntries) << list;
}

TEST_P(DatabaseContract, TheOperatorsPublishBoardsAndRanks) {
    // bob leads because experience is compared as a number of any length. "lots" is no number and
    // di is banned, so cy and di are left out. In the season only ann has points that count, since
    // bob's "0" earns no place.
    setNow(console(), players, tree(R"({
        "ann": {"usernickname": "Ann", "xp": "99", "season2RealRanked": "5", "UserPromote": 3},
        "bob": {"usernickname": "밥", "xp": "100000000000000000000", "season2RealRanked": "0", "UserPromote": 18,
                "_Season2RealNowRanking": 4},
        "cy": {"usernickname": "Cy", "xp": "lots"},
        "di": {"usernickname": "Di", "xp": "999999999999999999999", "season2RealRanked": "9", "_xpNowRanking": 1,
               "ban": {"userban": "1"}}})"));
    ASSERT_TRUE(console().publishRankings());
    EXPECT_EQ(stored(Path("GameData/XpRankingNow")), R"("bob/밥/100000000000000000000/18&ann/Ann/99/3")");
    EXPECT_EQ(stored(Path("GameData/Season2RealRankNow")), R"("ann/Ann/5/3")");
    EXPECT_EQ(stored(ann / "_xpNowRanking"), "2");
    EXPECT_EQ(stored(ann / "_Season2RealNowRanking"), "1");
    // Places from an earlier ranking are cleared to 0 for those no longer on the board: bob had 4,
    // and di had 1 on the board of experience.
    EXPECT_EQ(stored(bob / "_Season2RealNowRanking"), "0");
    EXPECT_EQ(stored(players / "di/_xpNowRanking"), "0");
}

}  // namespace
}  // namespace ew

/*
 * Runs the shared database and chat contracts against worlds kept in a folder, then tests what is
 * particular to such a world: the file on disk, a commit that breaks off, and the published
 * rankings. The later tests work through several openings of one folder, so what one world stores
 * is judged through another. Raw SQLite connections stand beside them to damage the file or to
 * make its writes fail.
 */
#include "platform/local/local_world.h"

#include "platform/contract/contract.h"
#include "platform/local/sqlite.h"
#include "platform/services/files.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

using testing::HasSubstr;

// Worlds opened from one site share its folder, and so their data, while a second site starts from
// a folder of its own.
class LocalSite final : public WorldSite {
public:
    static std::unique_ptr<WorldSite> make() { return std::make_unique<LocalSite>(); }

    Result<std::unique_ptr<World>> open(const WorldOptions& options) override {
        return openLocalWorld(folder_.path(), options);
    }

private:
    TempFolder folder_;
};

INSTANTIATE_TEST_SUITE_P(Local, DatabaseContract, testing::Values(&LocalSite::make));
INSTANTIATE_TEST_SUITE_P(Local, ChatContract, testing::Values(&LocalSite::make));

TEST(LocalWorld, LeavesAFileThatIsNoWorldAsItIs) {
    const TempFolder elsewhere;
    sqlite::Connection(elsewhere / "other").runScript("CREATE TABLE recipes (name TEXT)");
    // The returned world is dropped at the end of this statement, so it no longer has the file
    // open when the bytes are read.
    must(openLocalWorld(elsewhere.path()));
    const std::string world = must(readFile(elsewhere / kWorldFile));
    sqlite::Connection(elsewhere / kWorldFile).runScript("PRAGMA user_version = 99");

    // From one byte of text to near misses: half of a real world, a sound SQLite database with
    // other tables, and a complete world whose user_version is 99.
    for (const std::string& bytes :
         {std::string("x"), std::string("a few words"), std::string(8192, 'x'), world.substr(0, world.size() / 2),
          must(readFile(elsewhere / "other")), must(readFile(elsewhere / kWorldFile))}) {
        const TempFolder folder;
        must(replaceFile(folder / kWorldFile, bytes));
        const auto opened = openLocalWorld(folder.path());
        ASSERT_FALSE(opened) << bytes.size();
        EXPECT_THAT(opened.error(), HasSubstr(kWorldFile));
        // Comparing inside EXPECT_TRUE keeps kilobytes of binary out of the failure message, which
        // EXPECT_EQ would print.
        EXPECT_TRUE(must(readFile(folder / kWorldFile)) == bytes) << bytes.size();
    }
}

TEST(LocalWorld, ACommitThatFailsHalfWayLeavesNothingAndIsStoredLater) {
    const TempFolder folder;
    const auto world = must(openLocalWorld(folder.path()));
    const auto console = must(openLocalWorld(folder.path(), {.console = true}));
    sqlite::Connection saboteur(folder / kWorldFile);
    // In SQLite, FAIL stops the statement but neither undoes earlier changes nor ends the
    // transaction. The row for "first" therefore stays unless the commit itself rolls back.
    saboteur.runScript(
        "CREATE TRIGGER full BEFORE INSERT ON nodes WHEN new.key = 'last' BEGIN SELECT raise(FAIL, 'full'); END");
    world->database().appendEntry(Path("save/first"), '/', "once");
    world->database().set(Path("save/last"), 1);
    EXPECT_FALSE(readNow(*world, Path("save")));
    EXPECT_FALSE(must(readNow(*console, Path("save"))).exists());

    saboteur.runScript("DROP TRIGGER full");
    // The entry was appended in a commit that failed and again in the one that succeeded. A single
    // "once" shows that nothing of the first try remained.
    EXPECT_EQ(must(readNow(*world, Path("save"))).dump(), R"({"first":"once","last":1})");
}

TEST(LocalWorld, PublishesRankingsAtItsStartAndWithASaveButNotForAConsole) {
    const TempFolder folder;
    const Path ann("UserData/ann");
    const auto save = [&](World& world, const char* xp) {
        world.database().set(ann / "season2RealRanked", "0");
        setNow(world, ann / "xp", xp);
    };
    const auto console = must(openLocalWorld(folder.path(), {.console = true}));
    const auto board = [&] { return must(readNow(*console, Path("GameData/XpRankingNow"))).text(); };
    setNow(*console, ann / "usernickname", "Ann");
    save(*console, "10");
    must(openLocalWorld(folder.path(), {.console = true}));
    EXPECT_EQ(board(), "");

    // Opening the world for a player is enough to publish what the console stored. The entry reads
    // id, nickname, xp and tier.
    const auto world = must(openLocalWorld(folder.path(), {.player = "ann"}));
    EXPECT_EQ(board(), "ann/Ann/10/1");
    save(*world, "20");
    EXPECT_EQ(board(), "ann/Ann/20/1");
}

}  // namespace
}  // namespace ew

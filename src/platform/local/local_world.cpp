/*
 * Opens the game's world from one SQLite file, and fills the file first if it is empty.
 * openLocalWorld has prepareFile check or fill the file on a short-lived connection and only then
 * builds a LocalWorld, whose store and chat link each open a connection of their own. SQLite
 * failures travel up as sqlite::Error until sqlite::attempt turns them into a Result. Outside the
 * console, the rankings are published once before the world is handed over.
 */
#include "platform/local/local_world.h"

#include <fmt/core.h>

#include "platform/engine/install.h"
#include "platform/engine/log.h"
#include "platform/local/sqlite_chat_link.h"
#include "platform/local/sqlite_store.h"
#include "platform/services/linked_chat.h"
#include "platform/services/queued_database.h"
#include "platform/services/rankings.h"
#include "platform/services/sign_in.h"

namespace ew {
namespace {

namespace fs = std::filesystem;
using Rankings = SqliteStore::Rankings;

/// "Embw", in the file's header.
constexpr std::int64_t kApplicationId = 0x456d6277;
constexpr std::int64_t kSchemaVersion = 1;

/// False for a file that is still empty. Throws for one that holds something else.
bool holdsWorld(sqlite::Connection& connection) {
    auto header = connection.query(
        "SELECT application_id, user_version, (SELECT count(*) FROM sqlite_schema)"
        " FROM pragma_application_id, pragma_user_version");
    header.next();
    // A new file has application id 0 and an empty schema. One with id 0 that already has a table
    // falls through to the next check and is rejected, so a database that never set an id is not
    // filled with a world.
    if (header.number(0) == 0 && header.number(2) == 0) return false;
    if (header.number(0) != kApplicationId) throw sqlite::Error("the file is another program's database");
    if (header.number(1) != kSchemaVersion) throw sqlite::Error("the file is from another version of the game");
    return true;
}

// Must run inside a transaction: the two header numbers are rolled back together with the tables,
// so a failure halfway leaves a file that holdsWorld still takes for empty.
void createWorld(sqlite::Connection& connection) {
    const Result<Snapshot> contents = Snapshot::parse(readAsset("data/world.json"));
    if (!contents) throw sqlite::Error("a new world's contents cannot be read: " + contents.error());
    connection.runScript(
        fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {}", kApplicationId, kSchemaVersion));
    SqliteChatLink::createTable(connection);
    SqliteTree tree(connection);
    tree.createTable();
    tree.set(Path(), *contents);
}

/// With a write-ahead log, readers and the writer do not wait for each other. SQLite does not wait its turn for this
/// switch, which matters when two processes meet on a new file.
void useWriteAheadLog(sqlite::Connection& connection) {
    // That makes 199 pauses of 10 ms, about two seconds, before the 200th failure is passed on.
    constexpr int kTries = 200;
    for (int tried = 1;; ++tried) {
        try {
            return connection.runScript("PRAGMA journal_mode = WAL");
        } catch (const sqlite::Error&) {
            if (tried == kTries) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void prepareFile(const fs::path& file) {
    // SQLite takes a file of one byte for an empty one, and would write over it.
    if (std::error_code missing; fs::file_size(file, missing) == 1) throw sqlite::Error("file is not a database");
    sqlite::Connection connection(file);
    // Asked twice: the first look spares a finished world the write lock, and the second, under
    // the lock, notices if another process has filled the file in the meantime.
    if (!holdsWorld(connection)) {
        connection.transaction([&] {
            if (!holdsWorld(connection)) createWorld(connection);
        });
    }
    // Comes after the transaction, because SQLite cannot switch to a write-ahead log inside one.
    useWriteAheadLog(connection);
}

/// Whoever has the folder is the player they say they are.
class LocalSignIn final : public SignIn {
public:
    explicit LocalSignIn(std::string player) : player_(std::move(player)) {}

    const std::string& player() const { return player_; }
    Reply<Account> signIn() override { return Reply<Account>::immediate(Account{player_, player_}); }

private:
    std::string player_;
};

class LocalWorld final : public World {
public:
    // signIn_ has to be declared before chat_, which takes the player from it. The console's store
    // leaves the rankings alone until asked; otherwise they are renewed in the same commit as the
    // scores.
    LocalWorld(const fs::path& file, const WorldOptions& options)
        : file_(file),
          signIn_(options.player.empty() ? std::string(kDefaultPlayer) : options.player),
          database_(options.wrapStore(
              std::make_unique<SqliteStore>(file, options.console ? Rankings::OnRequest : Rankings::WithEverySave))),
          chat_(options.wrapChat(std::make_unique<SqliteChatLink>(file, signIn_.player()))) {}

    Database& database() override { return database_; }
    Chat& chat() override { return chat_; }
    SignIn& signIn() override { return signIn_; }

    // Works on a store opened just for this call, so the connection behind database_, which one
    // thread may use at a time, is not touched.
    Result<> publishRankings() override {
        return sqlite::attempt([&] {
            SqliteStore store(file_, Rankings::OnRequest);
            return ew::publishRankings(store);
        });
    }

    Result<HostedSettings> addPlayer(const std::string& /*id*/) override {
        return Failure{"a local world needs no accounts: start the game with --player"};
    }

private:
    fs::path file_;
    LocalSignIn signIn_;
    QueuedDatabase database_;
    LinkedChat chat_;
};

}  // namespace

Result<std::unique_ptr<World>> openLocalWorld(const fs::path& folder, const WorldOptions& options) {
    const fs::path file = folder / kWorldFile;
    auto world = sqlite::attempt<std::unique_ptr<World>>([&]() -> std::unique_ptr<World> {
        prepareFile(file);
        return std::make_unique<LocalWorld>(file, options);
    });
    if (!world) return Failure{fmt::format("cannot open {}: {}", file.string(), world.error())};
    if (options.console) return world;
    // A failure is only logged, since the world is already open and can be used without fresh
    // rankings.
    if (const Result<> published = (*world)->publishRankings(); !published) {
        log::warning("The rankings were not published: {}", published.error());
    }
    return world;
}

}  // namespace ew

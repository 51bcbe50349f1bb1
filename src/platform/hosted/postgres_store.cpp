/*
 * Carries out each store call as a single SQL statement against functions in the emberwand schema,
 * and turns the rows back into snapshots, refusals or standings. Paths gain a leading slash on the
 * way out and lose it on the way in. All calls share one connection, which opens itself when a
 * request needs it, and its failures are passed on to the caller as they are.
 */
#include "platform/hosted/postgres_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <random>

#include "platform/services/leaves.h"
#include "platform/services/rankings.h"

namespace ew {
namespace {

// The distribution's default range is 0 to the largest 64-bit value, so a run is never negative.
std::int64_t randomRun() {
    std::random_device entropy;
    return std::uniform_int_distribution<std::int64_t>()(entropy);
}

/// The server has a slash before each key.
std::string serverPath(const Path& path) {
    // "players/7" becomes "/players/7", while the root stays empty.
    return path.text().empty() ? "" : '/' + path.text();
}

// The reverse of `serverPath`. The root is tested first because `substr(1)` throws on an empty
// text.
Leaf leafAt(const postgres::Rows& rows, int row) {
    const std::string path = rows.text(row, 0);
    return {path.empty() ? "" : path.substr(1), rows.text(row, 1)};
}

std::string_view nameOf(Write::Kind kind) {
    switch (kind) {
        case Write::Kind::Set: return "set";
        case Write::Kind::SetUnique: return "unique";
        case Write::Kind::AppendEntry: return "append";
        case Write::Kind::RemoveEntry: return "remove";
        case Write::Kind::Guard: return "guard";
        case Write::Kind::Expect: return "expect";
    }
    return {};
}

// A word not listed here counts as Forbidden, so an unfamiliar refusal is still a refusal.
Refusal::Reason reasonNamed(std::string_view name) {
    if (name == "taken") return Refusal::Reason::Taken;
    if (name == "unmet") return Refusal::Reason::Unmet;
    return name == "superseded" ? Refusal::Reason::Superseded : Refusal::Reason::Forbidden;
}

/// The server cannot hold a zero character. It would refuse the commit at every try, and all later ones with it.
void replaceZeros(std::string& json) {
    // Stepping by two skips a whole escape, so an escaped backslash followed by the plain letters
    // u0000 is left alone. Both escapes are six characters long, so nothing shifts.
    constexpr std::string_view kZero = "\\u0000";
    for (std::size_t at = 0; (at = json.find('\\', at)) != std::string::npos; at += 2) {
        if (json.compare(at, kZero.size(), kZero) == 0) json.replace(at, kZero.size(), "\\ufffd");
    }
}

// Setting a/b to 5 with serial 7 gives ["set","/a/b",5,7]. An empty list gives [].
std::string encode(const std::vector<Write>& writes) {
    std::string json = "[";
    for (const Write& write : writes) {
        if (json.size() > 1) json += ',';
        fmt::format_to(std::back_inserter(json), "[\"{}\",{},{},{}", nameOf(write.kind),
                       Snapshot(serverPath(write.path)).dump(), write.value.dump(), write.serial);
        // The extras go last: a number for Expect alone, then the separator as a string if there
        // is one.
        if (write.kind == Write::Kind::Expect) json += ',' + std::to_string(write.through);
        if (write.separator != 0) json += ',' + Snapshot(std::string(1, write.separator)).dump();
        json += ']';
    }
    replaceZeros(json);
    return json + ']';
}

}  // namespace

PostgresStore::PostgresStore(postgres::Route route) : connection_(std::move(route)), run_(randomRun()) {}

Result<Snapshot> PostgresStore::read(const Path& path) {
    const auto rows = connection_.query("SELECT path, value FROM emberwand.read($1)", {serverPath(path)});
    if (!rows) return rows.failure();
    std::vector<Leaf> leaves;
    for (int row = 0; row < rows->count(); ++row) leaves.push_back(leafAt(*rows, row));
    return fromLeaves(path, leaves);
}

// Only an answer without rows means that there is no such child, since a null in a row would read
// as an empty key.
Result<std::optional<std::string>> PostgresStore::findChild(const Path& parent, const std::string& key,
                                                            const std::string& text) {
    const auto rows = connection_.query("SELECT emberwand.find_child($1, $2, $3)", {serverPath(parent), key, text});
    if (!rows) return rows.failure();
    return rows->count() == 0 ? std::nullopt : std::optional(rows->text(0, 0));
}

Result<std::vector<Refusal>> PostgresStore::commit(const std::vector<Write>& writes) {
    // The writes need not be in order of serial. An empty list has no largest element to
    // dereference, hence the 0.
    const std::uint64_t newest = writes.empty() ? 0 : std::ranges::max_element(writes, {}, &Write::serial)->serial;
    const auto rows = connection_.query("SELECT place, refusal FROM emberwand.commit($1, $2, $3)",
                                        {std::to_string(run_), std::to_string(newest), encode(writes)});
    if (!rows) return rows.failure();
    std::vector<Refusal> refusals;
    for (int row = 0; row < rows->count(); ++row) {
        // The place is passed on exactly as the server counts it. Refusals come in a successful
        // result; a failure means that the statement itself failed.
        refusals.push_back({static_cast<std::size_t>(rows->number(row, 0)), reasonNamed(rows->text(row, 1))});
    }
    return refusals;
}

Result<std::vector<Standing>> PostgresStore::standings() {
    // The keys become one array literal such as {a,b}, so none may hold a comma, brace or quote.
    const auto rows = connection_.query("SELECT path, value, player FROM emberwand.standings($1)",
                                        {fmt::format("{{{}}}", fmt::join(kStandingKeys, ","))});
    if (!rows) return rows.failure();
    std::map<std::string, std::vector<Leaf>> records;
    for (int row = 0; row < rows->count(); ++row) records[rows->text(row, 2)].push_back(leafAt(*rows, row));

    std::vector<Standing> standings;
    for (const auto& [id, leaves] : records) {
        // The map orders players by id, not by rank. One whose leaves yield no record is skipped
        // without failing the rest.
        if (const auto record = fromLeaves(Path(kPlayersNode).child(id), leaves)) standings.push_back({id, *record});
    }
    return standings;
}

}  // namespace ew

/*
 * Stores a JSON tree as one row per leaf and rebuilds nodes from those rows. Reading or clearing a
 * subtree uses a range of the path column, while searches by value go through the index on key and
 * json. apply carries out a batch in order, each write seeing the effect of those before it, and
 * reports refused writes by their index. Its checks stay true until the commit only if the
 * caller's transaction keeps other writers out.
 */
#include "platform/local/sqlite_tree.h"

#include <algorithm>

#include "platform/services/leaves.h"
#include "platform/services/rankings.h"

namespace ew {
namespace {

/// The paths below a node lie strictly between these two texts: '0' follows '/', and UTF-8 has no byte 0xff.
struct Below {
    // For "players/ann" the range runs from "players/ann/" to "players/ann0". It holds
    // "players/ann/name" but not "players/anna", since 'a' sorts after '0'. The node's own row is
    // outside too, so callers handle it separately. For the root, the range takes in every path
    // that is not empty.
    explicit Below(const Path& path)
        : from(path.text().empty() ? "" : path.text() + '/'), to(path.text().empty() ? "\xff" : path.text() + '0') {}

    std::string from;
    std::string to;
};

Snapshot assemble(const Path& path, const std::vector<Leaf>& leaves) {
    Result<Snapshot> node = fromLeaves(path, leaves);
    if (!node) throw sqlite::Error(node.error());
    return *node;
}

// The range leaves out the Expect itself: with serial 4 and through 6, it covers 5 and 6 but not 4
// or 7.
bool covers(const Write& expect, const Write& write) {
    return write.serial > expect.serial && write.serial <= expect.through;
}

}  // namespace

void SqliteTree::createTable() {
    connection_.runScript(
        "CREATE TABLE nodes (path TEXT PRIMARY KEY, key TEXT NOT NULL, json TEXT NOT NULL) WITHOUT ROWID;"
        "CREATE INDEX nodes_by_value ON nodes (key, json);");
}

Snapshot SqliteTree::read(const Path& path) {
    const Below below(path);
    auto rows = connection_.query("SELECT path, json FROM nodes WHERE path = ?1 OR (path > ?2 AND path < ?3)",
                                  path.text(), below.from, below.to);
    std::vector<Leaf> leaves;
    while (rows.next()) leaves.push_back({rows.text(0), rows.text(1)});
    return assemble(path, leaves);
}

std::vector<std::string> SqliteTree::findChildren(const Path& parent, std::string_view key, const std::string& text) {
    // INDEXED BY makes the statement fail if the index cannot serve it, instead of quietly
    // scanning the table. The index finds the key at any depth, so the loop keeps only leaves
    // exactly two levels below the parent.
    auto rows = connection_.query("SELECT path FROM nodes INDEXED BY nodes_by_value WHERE key = ?1 AND json = ?2", key,
                                  Snapshot(text).dump());
    std::vector<std::string> children;
    while (rows.next()) {
        const Path child = Path(rows.text(0)).parent();
        if (child != parent && child.parent() == parent) children.emplace_back(child.lastKey());
    }
    return children;
}

std::vector<Standing> SqliteTree::standings() {
    const Path players(kPlayersNode);
    std::map<std::string, std::vector<Leaf>> records;
    for (const std::string_view keys : kStandingKeys) {
        const Path below(keys);
        auto rows = connection_.query("SELECT path, json FROM nodes WHERE key = ?1", below.lastKey());
        while (rows.next()) {
            const std::string& path = rows.text(0);
            // The query matches only the last part of the key, so the rest is compared here. If a
            // standing key were "stats/score", the path "players/ann/stats/score" would pass, and
            // cutting 11 + 1 of its 23 characters would leave "players/ann".
            if (!path.ends_with('/' + below.text())) continue;
            const Path player(std::string_view(path).substr(0, path.size() - below.text().size() - 1));
            if (player.parent() != players) continue;
            records[std::string(player.lastKey())].push_back({path, rows.text(1)});
        }
    }
    std::vector<Standing> standings;
    for (const auto& [id, leaves] : records) {
        // A record whose leaves do not form a node is left out, so one bad player does not cost
        // the others their standings.
        if (const auto record = fromLeaves(players.child(id), leaves)) standings.push_back({id, *record});
    }
    return standings;
}

void SqliteTree::set(const Path& path, const Snapshot& value) {
    const auto removeLeaf = [this](const Path& leaf) {
        connection_.run("DELETE FROM nodes WHERE path = ?1", leaf.text());
    };
    const Below below(path);
    connection_.run("DELETE FROM nodes WHERE path > ?1 AND path < ?2", below.from, below.to);
    removeLeaf(path);
    // Setting a value that does not exist is a removal. It stops here, before the loop that would
    // delete a number or text standing above the node.
    if (!value.exists()) return;

    // A number or a text cannot have children, so one that stands above the node gives way.
    for (Path above = path; !above.text().empty();) removeLeaf(above = above.parent());
    for (const Leaf& leaf : toLeaves(path, value)) {
        // Without a '/', rfind gives npos, and adding 1 wraps to 0, so a top-level path is its own
        // key.
        const std::string_view key = std::string_view(leaf.path).substr(leaf.path.rfind('/') + 1);
        connection_.run("INSERT INTO nodes VALUES (?1, ?2, ?3)", leaf.path, key, leaf.json);
    }
}

// The order of the tests matters. A write covered by a failed Expect is refused before anything
// else is looked at. A Guard whose code differs is not refused itself, but later writes inside its
// parent node are, as Superseded; a missing code lets them pass. An Expect refused for either
// reason also joins unmet, so the writes it covers fall with it: if serial 4 through 6 fails, 5
// and 6 are refused and 7 is still tried.
std::vector<Refusal> SqliteTree::apply(const std::vector<Write>& writes) {
    std::vector<Refusal> refusals;
    std::vector<Path> lost;
    std::vector<const Write*> unmet;
    const auto refuse = [&](std::size_t index, Refusal::Reason reason) {
        refusals.push_back({index, reason});
        if (writes[index].kind == Write::Kind::Expect) unmet.push_back(&writes[index]);
    };
    for (std::size_t index = 0; index < writes.size(); ++index) {
        const Write& write = writes[index];
        if (std::ranges::any_of(unmet, [&](const Write* expect) { return covers(*expect, write); })) {
            refuse(index, Refusal::Reason::Unmet);
        } else if (write.kind == Write::Kind::Guard) {
            const Snapshot code = read(write.path);
            if (code.exists() && code.text() != write.value.text()) lost.push_back(write.path.parent());
        } else if (std::ranges::any_of(lost, [&](const Path& node) { return node.contains(write.path); })) {
            refuse(index, Refusal::Reason::Superseded);
        } else if (write.kind == Write::Kind::Expect) {
            if (!finds(write)) refuse(index, Refusal::Reason::Unmet);
        } else if (write.kind == Write::Kind::SetUnique && isTaken(write.path, write.value.text())) {
            refusals.push_back({index, Refusal::Reason::Taken});
        } else if (write.kind == Write::Kind::AppendEntry) {
            appendEntry(write);
        } else if (write.kind == Write::Kind::RemoveEntry) {
            removeEntry(write);
        } else {
            set(write.path, write.value);
        }
    }
    return refusals;
}

bool SqliteTree::finds(const Write& expect) {
    const Snapshot held = read(expect.path);
    if (!expect.value.exists()) return !held.exists();
    // A node with children does not match a text or number; the value must be a leaf.
    return held.exists() && held.keys().empty() && held.text() == expect.value.text();
}

// Looks for the same key and text among the owner's siblings. The owner is not counted, so a
// player may store the name they already have.
bool SqliteTree::isTaken(const Path& path, const std::string& text) {
    const Path owner = path.parent();
    return std::ranges::any_of(findChildren(owner.parent(), path.lastKey(), text),
                               [&](const std::string& holder) { return holder != owner.lastKey(); });
}

void SqliteTree::appendEntry(const Write& write) {
    std::string list = read(write.path).text();
    // The first entry gets no separator in front: an empty list plus "a" is "a", and "a,b" plus
    // "c" is "a,b,c".
    if (!list.empty()) list += write.separator;
    set(write.path, list + write.value.text());
}

void SqliteTree::removeEntry(const Write& write) {
    // With a separator at both ends, every entry stands between two.
    std::string list = write.separator + read(write.path).text() + write.separator;
    const std::string entry = write.separator + write.value.text();
    // The closing separator keeps "b" from matching the start of "bc". Only the first match is
    // removed, along with the separator before it: ",a,b,c," without "b" becomes ",a,c,", and
    // trimming both ends gives "a,c". Removing the sole entry leaves a single separator, which is
    // stored as an empty text.
    const std::size_t found = list.find(entry + write.separator);
    if (found == std::string::npos) return;
    list.erase(found, entry.size());
    set(write.path, list.size() > 2 ? list.substr(1, list.size() - 2) : std::string());
}

}  // namespace ew

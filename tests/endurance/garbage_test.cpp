#include <fmt/core.h>

#include <set>

#include "endurance/endurance.h"
#include "endurance/tapper.h"
#include "game/game_manager.h"
#include "platform/services/leaves.h"

namespace ew {
namespace {

constexpr int kShares = 4;
constexpr const char* kGarbage[] = {
    R"("쓰레기")", R"("")",          "-1",         "2147483647", R"("-99999999999999999999999")",
    "1e30",        R"("/&-1/&&9/")", R"({"a": 1})"};

/// Every node below the world's two, with children or without.
std::vector<Path> nodesOf(const Snapshot& world) {
    std::set<std::string> nodes;
    for (const Leaf& leaf : toLeaves(Path(), world)) {
        if (leaf.path.starts_with("UserData/rival")) continue;
        for (Path node(leaf.path); node.text() != "GameData" && node.text() != "UserData/player";
             node = node.parent()) {
            nodes.insert(node.text());
        }
    }
    return {nodes.begin(), nodes.end()};
}

class GarbageEndurance : public Play, public testing::WithParamInterface<int> {
protected:
    /// False when the loading stops.
    bool loads() {
        touchToStart();
        waitUntil([this] { return game().scene() || shows(kStopped); });
        return game().scene() != nullptr;
    }

    /// The player is told the key, or the one below it that is now missing.
    void expectNamed(const Path& spoiled) { EXPECT_TRUE(shows(spoiled.lastKey())) << testing::PrintToString(texts()); }

    /// A start may fill in what is missing, and notes its own code and time.
    void expectNothingOverwritten(const Snapshot& before, const Path& spoiled, bool loaded) {
        // A start that finds no mark of its day rightly pays that day's reset.
        if (loaded && spoiled.lastKey() == "Att") return;
        const Snapshot after = get("");
        for (const Leaf& leaf : toLeaves(Path(), before)) {
            const Path path(leaf.path);
            if (path.lastKey() == "dup" || (loaded && path.lastKey() == "LastEnter")) continue;
            if (loaded && spoiled.contains(path)) continue;
            EXPECT_EQ((after / leaf.path).dump(), leaf.json) << leaf.path;
        }
    }

    static constexpr std::string_view kStopped = "저장된 값을 읽을 수 없습니다";
};

TEST_P(GarbageEndurance, AnyStoredKeyEitherLoadsAndPlaysOrStopsTheLoadingWithItsName) {
    begin(*this, Career::Wealthy);
    store({{"UsedCoupon", "OLD"}});
    close();
    const DateTime start = *options.clock;
    const Snapshot sound = get("");
    const std::vector<Path> nodes = nodesOf(sound);

    // The short form takes a sample, and its shares between them meet every kind of garbage.
    const std::size_t stride = kShares * shortOrLong(41, 1);
    int stops = 0;
    int cases = 0;
    for (std::size_t number = GetParam(); number < nodes.size() * std::size(kGarbage); number += stride, ++cases) {
        const Path& node = nodes[number / std::size(kGarbage)];
        const char* garbage = kGarbage[number % std::size(kGarbage)];
        SCOPED_TRACE(fmt::format("{} = {}", node.text(), garbage));
        crash();
        options.clock = start;
        for (const char* half : {"GameData", "UserData"}) set(half, sound / half);
        setJson(node.text(), garbage);

        const Snapshot before = get("");
        const bool loaded = loads();
        expectNothingOverwritten(before, node, loaded);
        // Where the player's children belonged, garbage reads as their absence: only a value that does not parse stops.
        const bool heldChildren = node.text().starts_with("UserData/player/") && !(sound / node.text()).keys().empty();
        EXPECT_TRUE(loaded || !heldChildren);
        if (!loaded) {
            expectNamed(node);
            ++stops;
            continue;
        }
        Tapper tapper(*this, number);
        ASSERT_TRUE(tapper.returnToField()) << tapper.story();
        for (int deed = 0; deed < 25 && !tapper.gameIsOver(); ++deed) tapper.useAControl();
        if (!tapper.gameIsOver()) wait(1);
    }
    fmt::print("{} of {} cases stopped the loading; the world has {} nodes\n", stops, cases, nodes.size());
}

INSTANTIATE_TEST_SUITE_P(Shares, GarbageEndurance, testing::Range(0, kShares));

}  // namespace
}  // namespace ew

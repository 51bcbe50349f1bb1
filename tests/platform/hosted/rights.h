#pragma once

// A world with three players, ann, ann2 and bob, as the rights tests see it. Ann speaks SQL over her own sign-in.

#include <fmt/core.h>

#include "platform/contract/contract.h"
#include "platform/hosted/hosted_world.h"
#include "platform/hosted/postgres_store.h"
#include "support/throwaway_server.h"

namespace ew {

class Rights : public testing::Test {
protected:
    Rights() {
        setNow(*console, Path("UserData"), tree(R"({
            "ann": {"usernickname": "Ann", "coins": "1", "ban": {"chatban": "1"}, "_xpNowRanking": 9},
            "ann2": {"coins": "2"},
            "bob": {"usernickname": "Bob", "season2RealRanked": "5", "xp": "6", "bestmap": "Forest1Round1",
                    "getnowequip": "rareRod", "UserPromote": 2, "skin": {"nowSkin": "No", "skinList": "secret"},
                    "equipment": {"rareRod": {"UPGRADE": "3", "VALUE": "secret"}},
                    "dup": "secret", "Presents": "secret", "ban": {"chatban": "0"}, "quest": {"xp": "secret"}}})"));
        setNow(*console, Path("Notes"), "secret");
    }

    std::string stored(const Path& path = {}) { return must(readNow(*console, path)).dump(); }

    /// Why the server left out the one write, given as the JSON that the game sends; "" if it did not.
    std::string refusalOf(const std::string& write) {
        const std::vector<std::string> refusals = refusalsOf("[" + write + "]");
        return refusals.empty() ? "" : refusals.front();
    }

    std::vector<std::string> refusalsOf(const std::string& writes) {
        const auto rows = must(ann.query("SELECT refusal FROM emberwand.commit(1, 0, $1)", {writes}));
        std::vector<std::string> refusals;
        for (int row = 0; row < rows.count(); ++row) refusals.push_back(rows.text(row, 0));
        return refusals;
    }

    ThrowawayServer server;
    const HostedSettings annsSignIn = server.addPlayer("ann");
    const HostedSettings bobsSignIn = server.addPlayer("bob");
    postgres::Connection ann{{annsSignIn}};
    const std::unique_ptr<World> console = openHostedWorld(server.operatorSignIn(), {.console = true});
};

}  // namespace ew

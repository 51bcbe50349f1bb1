/*
 * Clones one player's saved node under two other ids, so that the world holds several full
 * records. The three keys that would give the copy away or tie it to a device are replaced in each
 * clone, and one flush ends the writes.
 */
#include "support/other_players.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/game_manager.h"
#include "record/record_saver.h"

namespace ew {

void storeOthersWhoHavePlayed(Player& player, Database& into) {
    // The read below goes to the store and not to the record, so the save must come first.
    player.game().context.saver.Save();
    player.frames();
    nlohmann::json played = player.get(fmt::format("UserData/{}", player.options.platform.world.player)).json();
    for (const auto& [other, weapon] : {std::pair{"bob", "rareRod"}, {"carol", "normalWand"}}) {
        played["usernickname"] = other;
        played["getnowequip"] = weapon;
        played["dup"] = "ELSEWHERE";
        into.set(Path("UserData").child(other), *Snapshot::fromJson(played));
    }
    // `set` returns nothing, so a refused write can only show here.
    if (const Result<> stored = into.flush(std::chrono::seconds(5)); !stored) throw std::runtime_error(stored.error());
}

}  // namespace ew

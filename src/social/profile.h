#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/snapshot.h"
#include "record/map.h"
#include "record/numbers.h"

namespace ew {

/// What anybody may see of a player.
struct Profile {
    std::string nickname;
    BigInt bestScore;
    BigInt xp;
    Map bestmap = 1;
    int tier = 1;  ///< As the record holds it: the card shows a number outside 1 to 18 as bronze.
    WeaponCode weapon = WeaponCode::normalCane;
    int weaponUpgrade = 0;
    std::optional<CostumeCode> costume;
    /// The record names a costume that the game does not have.
    bool unknownCostume = false;

    /// The magician's skins: base, weapon and costume together.
    std::vector<std::string> skins() const;
};

/// Reads a player's node. Nothing when a value is missing or unreadable; an unknown weapon counts as the first one.
std::optional<Profile> readProfile(const Snapshot& player);

}  // namespace ew

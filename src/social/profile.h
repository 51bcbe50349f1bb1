#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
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

/// What a card reads of a player's node: these keys, then `upgradeKeyOf` the weapon. The game reads no more of another
/// player, and the hosted world lets others read no more.
inline constexpr std::array<std::string_view, 7> kCardKeys = {"usernickname", "getnowequip", "season2RealRanked", "xp",
                                                              "bestmap",      "UserPromote", "skin/nowSkin"};

/// The key of the upgrade that the card shows, for what the node holds at "getnowequip".
std::string upgradeKeyOf(const Snapshot& equipped);

/// Reads a player's node, or as much of it as a card reads. Nothing when a value is missing or unreadable; an unknown
/// weapon counts as the first one.
std::optional<Profile> readProfile(const Snapshot& player);

}  // namespace ew

/*
 * Builds a Profile from a player's database snapshot and lists the skins that it wears. A missing
 * or unreadable required field voids the whole profile, while the weapon name and the costume have
 * fallbacks.
 */
#include "social/profile.h"

#include <fmt/core.h>

#include <algorithm>

#include "record/player_record.h"

namespace ew {

std::vector<std::string> Profile::skins() const {
    std::vector<std::string> worn{std::string(kBaseSkin), WeaponSkinName(weapon)};
    if (costume) worn.emplace_back(kCostumeSkins[*costume]);
    return worn;
}

namespace {

WeaponCode weaponOf(const Snapshot& equipped) {
    // Text that names no weapon counts as normalCane, so upgradeKeyOf then yields
    // "equipment/normalCane/UPGRADE".
    return named<WeaponCode>(equipped.text()).value_or(WeaponCode::normalCane);
}

}  // namespace

std::string upgradeKeyOf(const Snapshot& equipped) {
    return fmt::format("equipment/{}/UPGRADE", nameOf(weaponOf(equipped)));
}

std::optional<Profile> readProfile(const Snapshot& player) {
    const Snapshot nickname = player / "usernickname";
    const Snapshot equipped = player / "getnowequip";
    const WeaponCode weapon = weaponOf(equipped);
    const auto bestScore = parseBig((player / "season2RealRanked").text());
    const auto xp = parseBig((player / "xp").text());
    const auto bestmap = parseMap((player / "bestmap").text());
    const auto tier = parseInt((player / "UserPromote").text());
    const auto upgrade = parseInt((player / upgradeKeyOf(equipped)).text());
    // equipped is tested for existence because weaponOf would otherwise hide its absence behind
    // the default weapon.
    if (!nickname.exists() || !equipped.exists() || !bestScore || !xp || !bestmap || !tier || !upgrade) {
        return std::nullopt;
    }

    const Snapshot worn = player / "skin/nowSkin";
    const auto costume = named<CostumeCode>(worn.text());
    // The upgrade is clamped, not refused, when out of range. unknownCostume is set only for
    // stored text that is neither a known costume nor kNoCostume.
    return Profile{.nickname = nickname.text(),
                   .bestScore = *bestScore,
                   .xp = *xp,
                   .bestmap = *bestmap,
                   .tier = *tier,
                   .weapon = weapon,
                   .weaponUpgrade = std::clamp(*upgrade, 0, kTopWeaponLevel),
                   .costume = costume,
                   .unknownCostume = !costume && worn.exists() && worn.text() != kNoCostume};
}

}  // namespace ew

/*
 * Builds display names and skin names of weapons from their grade and kind, and looks up promotion
 * tiers by number.
 */
#include "record/catalogue.h"

#include <fmt/core.h>

namespace ew {
namespace {

constexpr EnumArray<WeaponGrade, std::string_view> kGradeNames{
    {"노멀", "레어", "에픽", "유니크", "레전드", "울트라", "미스틱"}};
constexpr EnumArray<WeaponKind, std::string_view> kKindNames{{"지팡이", "완드", "로드", "스태프"}};

// Row n - 1 is tier n, so the order of the rows is the meaning of a stored tier number.
constexpr std::array<PromotionTier, kLastTier> kTiers{{
    {"브론즈", "Bronze", 1},
    {"실버", "Silver", 2},
    {"골드", "Gold", 3},
    {"플레티넘", "Platinum", 4},
    {"다이아", "Diamond", 5},
    {"마스터", "Master", 6},
    {"그랜드마스터 I", "GrandMaster1", 7},
    {"그랜드마스터 II", "GrandMaster2", 7},
    {"그랜드마스터 III", "GrandMaster3", 7},
    {"챌린저 I", "Challenger1", 8},
    {"챌린저 II", "Challenger2", 8},
    {"챌린저 III", "Challenger3", 8},
    {"챔피언 I", "Champion1", 9},
    {"챔피언 II", "Champion2", 9},
    {"챔피언 III", "Champion3", 9},
    {"어센던트 I", "Ascendant1", 10},
    {"어센던트 II", "Ascendant2", 10},
    {"어센던트 III", "Ascendant3", 10},
}};

}  // namespace

std::string displayName(WeaponCode weapon) {
    return fmt::format("{}{}", kGradeNames[gradeOf(weapon)], kKindNames[kindOf(weapon)]);
}

std::string WeaponSkinName(WeaponCode weapon) {
    // Below mystic the skins number the kinds backwards: normalCane is "weapon_4-1" and ultraStaff
    // "weapon_1-6", but mysticCane is "weapon_mystic1".
    const std::size_t kind = indexOf(kindOf(weapon));
    if (gradeOf(weapon) == WeaponGrade::mystic) return fmt::format("weapon_mystic{}", kind + 1);
    return fmt::format("weapon_{}-{}", countOf<WeaponKind> - kind, indexOf(gradeOf(weapon)) + 1);
}

const PromotionTier& tierOf(int tier) {
    // The clamp keeps the index in the table: 0 reads the first row, 25 the last.
    return kTiers[clampedTier(tier) - 1];
}

}  // namespace ew

#pragma once

// The things that a player can own, count or reach, and the facts about them that every folder shares.

#include <algorithm>
#include <string>
#include <string_view>

#include "record/named_enum.h"

namespace ew {

/// The `WeaponLadder`: five copies of one compose into the next.
EW_NAMED_ENUM(WeaponCode, normalCane, normalWand, normalRod, normalStaff, rareCane, rareWand, rareRod, rareStaff,
              epicCane, epicWand, epicRod, epicStaff, uniqueCane, uniqueWand, uniqueRod, uniqueStaff, legendCane,
              legendWand, legendRod, legendStaff, ultraCane, ultraWand, ultraRod, ultraStaff, mysticCane, mysticWand,
              mysticRod, mysticStaff)
EW_NAMED_ENUM(WeaponGrade, normal, rare, epic, unique, legend, ultra, mystic)
EW_NAMED_ENUM(WeaponKind, Cane, Wand, Rod, Staff)

constexpr WeaponGrade gradeOf(WeaponCode weapon) {
    return static_cast<WeaponGrade>(indexOf(weapon) / countOf<WeaponKind>);
}

constexpr WeaponKind kindOf(WeaponCode weapon) {
    return static_cast<WeaponKind>(indexOf(weapon) % countOf<WeaponKind>);
}

/// What the weapon adds to the damage factor for each of its 1 + level steps, while it is equipped.
constexpr double EquipEffect(WeaponCode weapon) {
    return 0.1 * (1 << indexOf(weapon));
}

/// The same, while it is unlocked.
constexpr double HaveEffect(WeaponCode weapon) {
    return 0.01 * (1 << indexOf(weapon));
}

std::string displayName(WeaponCode weapon);
/// The magician's skin that puts the weapon into the hand.
std::string WeaponSkinName(WeaponCode weapon);

EW_NAMED_ENUM(CostumeCode, rose_ball, spring_tea_party, head_incident, forest_guardian)
inline constexpr std::string_view kNoCostume = "No";
inline constexpr std::string_view kBaseSkin = "skin_normal";
inline constexpr EnumArray<CostumeCode, std::string_view> kCostumeSkins{
    {"skin_roseball", "skin_springteatime", "skin_head_incident", "skin_forest_guardian"}};

/// In the order in which they are saved.
EW_NAMED_ENUM(SkillCode, skillRounded, skillTeleport, skillSlash, skillFireball, skillFirewall)
/// The highest level, and the most that a skill's level and copies are worth together.
inline constexpr int MaxSkillCount = 50;
inline constexpr EnumArray<SkillCode, std::string_view> kSkillNames{
    {"메테오", "용의숨결", "칼날비", "화염구", "화염장막"}};

EW_NAMED_ENUM(RelicCode, relicsStoneDrop, relicsAttackPower, relicsDungeonDuration, relicsDropRate, relicsGoldValue,
              relicsXpValue)
inline constexpr EnumArray<RelicCode, std::string_view> kRelicNames{{"강화석드랍 확률", "공격력증가 확률",
                                                                     "던전지속시간 증가", "장비드랍율 증가",
                                                                     "획득코인량 증가", "획득경험량 증가"}};

EW_NAMED_ENUM(Critical, x2, x4, x8, x16, x32, x64)

constexpr int multiplierOf(Critical critical) {
    return 2 << indexOf(critical);
}

EW_NAMED_ENUM(QuestKey, ElimMonster, Time, RoundBoss, Ranking, Gacha, WeaponUpgrade)

constexpr bool hasRepeatQuest(QuestKey quest) {
    return quest != QuestKey::RoundBoss && quest != QuestKey::Ranking;
}

EW_NAMED_ENUM(Dungeon, Gold, Xp)
inline constexpr int kDungeonLevels = 10;

EW_NAMED_ENUM(MonsterKind, Slime, Mushroom, Bee, Hogrider, Fairy, Golem, ShadowBat, MagicSnail, GwangBok, MineMoole,
              BosukFire, Jamfider, Mimik, Gumbeng, Ddak, Jeoju, HolyGrail, EgoSword, CursedSoul, Kerberos, Lizardman,
              Salamander, DragonMonster, Worm, Rabbit, Spirit, Turtle, Golem_7stage, Yeti)
/// Each step of kills of one kind raises the damage, up to the cap.
inline constexpr int kKillStep = 100'000;
inline constexpr int kKillCap = 500'000;

/// In the order in which the stages use them.
EW_NAMED_ENUM(MonsterVariant, Slime, SlimeSub, Mushroom, MushroomSub, Bee, BeeSub, Hogrider, HogriderSub, Fairy,
              FairySub, Golem, GolemSub, ShadowBat, ShadowBatSub, MagicSnail, MagicSnailSub, GwangBok, GwangBokSub,
              MineMoole, MineMooleSub, BosukFire, BosukFireSub, Jamfider, JamfiderSub, Mimik, MimikSub, Gumbeng,
              GumbengSub, Ddak, DdakSub, Jeoju, JeojuSub, HolyGrail, HolyGrailSub, EgoSword, EgoSwordSub, CursedSoul,
              CursedSoulSub, Kerberos, KerberosSub, GreenLizard, BlueLizard, RedLizard, V1Salamander, V2Salamander,
              V3Salamander, V4Salamander, V1DragonMonster, V2DragonMonster, V3DragonMonster, GreenWorm, BlueWorm,
              RedWorm, V1Rabbit, V2Rabbit, V4Rabbit, V1Spirit, V2Spirit, V3Spirit, VER1Turtle, VER2Turtle, VER3Turtle,
              V1Golem, V2Golem, V3Golem, V1Yeti, V2Yeti, V3Yeti)

/// A promotion tier, 1 to 18.
struct PromotionTier {
    std::string_view name;
    std::string_view key;  ///< Of its boss's hit points; in lower case, of its badge.
    int shineGrade;
};

inline constexpr int kLastTier = 18;

inline constexpr int kFirstTier = 1;

/// Whether a stored number is one of the 18 tiers. A screen shows another number in its own way: mostly as bronze.
constexpr bool isTier(int tier) {
    return tier >= kFirstTier && tier <= kLastTier;
}

/// The tier that a ranking row or a profile card shows for another player's stored number: bronze outside the 18.
constexpr int shownTier(int tier) {
    return isTier(tier) ? tier : kFirstTier;
}

/// The tier that the battle, the promotion, the guide and the top bar count a stored number as: below 1 the first,
/// above 18 the last. The stored number is kept as it is.
constexpr int clampedTier(int tier) {
    return std::clamp(tier, kFirstTier, kLastTier);
}

/// Of the clamped tier.
const PromotionTier& tierOf(int tier);

}  // namespace ew

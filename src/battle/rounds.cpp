/*
 * Maps round numbers, variants, tiers and dungeons to fixed game data: looks, line-ups, hit
 * points, gold and weapon drops. planOf starts from the stage that stageOf finds and walks along
 * the variants; those it returns then serve as keys for kindOf, lookOf and hitPointsOf. The tables
 * are indexed by enum value or by round, so their row order carries meaning. Nothing here keeps
 * state between calls.
 */
#include "battle/rounds.h"

#include <fmt/core.h>

#include <algorithm>

namespace ew {
namespace {

// One row of kVariants, which follows the order of MonsterVariant. Variants of a kind must stand
// together, oldest first, because planOf steps along them and lookOf(kind) takes the first it
// finds.
struct Variant {
    MonsterKind kind;
    std::string_view skin;
    // Set where a variant has a whole rig to itself instead of a skin on the kind's rig, as the
    // second GwangBok does.
    std::string_view ownRig = {};
};

using enum MonsterKind;

// clang-format off
constexpr EnumArray<MonsterVariant, Variant> kVariants{{{
    {Slime, "slime_v1"}, {Slime, "slime_v2"},
    {Mushroom, "mushroom_v1"}, {Mushroom, "mushroom_v2"},
    {Bee, "Normal"}, {Bee, "Subspecies"},
    {Hogrider, "Normal"}, {Hogrider, "Subspecie"},
    {Fairy, "Normal"}, {Fairy, "Subspecies"},
    {Golem, "Normal"}, {Golem, "Subspecies"},
    {ShadowBat, "Normal"}, {ShadowBat, "Subspecies"},
    {MagicSnail, "Normal"}, {MagicSnail, "Subspecies"},
    {GwangBok, {}}, {GwangBok, {}, "GwangBok_Sub"},
    {MineMoole, {}}, {MineMoole, {}, "MineMoole_Sub"},
    {BosukFire, "Normal"}, {BosukFire, "Subspecie"},
    {Jamfider, "Normal"}, {Jamfider, "Subspecies"},
    {Mimik, "Normal"}, {Mimik, "Subspecie"},
    {Gumbeng, "Normal"}, {Gumbeng, "Subspecie"},
    {Ddak, "Normal"}, {Ddak, "Subspecie"},
    {Jeoju, "Normal"}, {Jeoju, "Subspecie"},
    {HolyGrail, "Normal"}, {HolyGrail, "Subspeices"},
    {EgoSword, "Normal"}, {EgoSword, "Subspeice"},
    {CursedSoul, "Normal"}, {CursedSoul, "Subspeices"},
    {Kerberos, "Normal"}, {Kerberos, "Subspecies"},
    {Lizardman, "Green_lizard"}, {Lizardman, "Blue_lizard"}, {Lizardman, "Red_lizard"},
    {Salamander, "V1"}, {Salamander, "V2"}, {Salamander, "V3"}, {Salamander, "V4"},
    {DragonMonster, "V1"}, {DragonMonster, "V2"}, {DragonMonster, "V3"},
    {Worm, "Green_wyrm"}, {Worm, "Blue_wyrm"}, {Worm, "Red_wyrm"},
    {Rabbit, "V1"}, {Rabbit, "V2"}, {Rabbit, "V4"},
    {Spirit, "V1"}, {Spirit, "V2"}, {Spirit, "V3"},
    {Turtle, "VER1"}, {Turtle, "VER2"}, {Turtle, "VER3"},
    {Golem_7stage, "V1"}, {Golem_7stage, "V2"}, {Golem_7stage, "V3"},
    {Yeti, "V1"}, {Yeti, "V2"}, {Yeti, "V3"},
}}};
// clang-format on

constexpr std::array<int, kLastRound> kGoldPerKill{
    1000,   2000,   4000,   6000,   8000,   10000,  12000,  14000,  16000,  18000,  20000,  22000,  24000,  26000,
    28000,  29400,  30870,  32414,  34035,  35736,  37523,  39399,  41369,  43438,  45610,  47890,  50284,  52799,
    55439,  58210,  60539,  62960,  65479,  68098,  70822,  73655,  76601,  79665,  82851,  86166,  89612,  93197,
    96924,  100801, 104833, 107978, 111218, 114554, 117991, 121531, 125176, 128932, 132800, 136784, 140887, 145114,
    149467, 153951, 158570, 163327, 166593, 169925, 173324, 176790, 180326, 183932, 187611, 191363, 195190, 199094,
    203076, 207138, 211280, 215506, 219816, 222014, 224234, 226477, 228742, 231029, 233339, 235673, 238029, 240410,
    242814, 245242, 247694, 250171, 252673, 255200, 257752, 260329, 262932, 265562, 268217, 270900, 273608, 276345,
    279108, 281899, 284436, 286996, 289579, 292185, 294815, 297468, 300145, 302847, 305572, 308323, 311097, 313897,
    316722, 319573, 322449, 325351, 328279, 331234, 334215, 337223, 340258, 343320, 346410, 349528, 352673, 355847,
    359050, 362281, 365542, 368466, 371414, 374386, 377381, 380400, 383443, 386510, 389602, 392719, 395861, 399028,
    402220, 405438, 408681, 411951, 414629, 417324, 420036, 422766, 425514, 428280, 431064, 433866, 436686, 439525,
    442381, 445257, 448151, 451064, 453996, 456493, 459004, 461528, 464067, 466619, 469185, 471766, 474361, 476970,
    479593, 482231, 484883, 487550, 490231, 492928, 495096, 497275, 499463, 501661, 503868, 506085, 508312, 510548,
    512795, 515051, 517317, 519593, 521880, 524176, 526482, 528220, 529963, 531712, 533466, 535227, 536993, 538765,
    540543, 542327, 544116, 545912, 547713, 549521, 551334, 553154, 554371, 555590, 556813, 558038, 559265, 560496,
    561729, 562964, 564203, 565444, 566688, 567935, 569184, 570437, 571692, 572949, 574210, 575473, 576739, 578008,
    579280, 580554, 581831, 583111, 584394, 585037, 585680, 586325, 586970, 587615, 588262, 588909, 589557, 590205,
    590854, 591504, 592155, 592806, 593458, 594111, 594765, 595419, 596074, 596730, 597386, 598043, 598701, 599359,
    600019, 600679, 601340, 602001, 602663, 603326,
};

/// The mixed rounds of a lap that begin with the older of their two variants.
constexpr Map kOlderFirst[] = {8, 19, 23, 64, 77};
/// The one mixed round of a lap whose boss is the older variant.
constexpr Map kOlderBoss = 55;

// Does no range check: too many steps run into the next kind's variants.
MonsterVariant after(MonsterVariant variant, int steps) {
    return static_cast<MonsterVariant>(static_cast<int>(variant) + steps);
}

}  // namespace

MonsterKind kindOf(MonsterVariant variant) {
    return kVariants[variant].kind;
}

MonsterLook lookOf(MonsterVariant variant) {
    const auto& [kind, skin, ownRig] = kVariants[variant];
    return {ownRig.empty() ? nameOf(kind) : ownRig, skin};
}

MonsterLook lookOf(MonsterKind kind) {
    // The search result is used unchecked, so a kind passed here needs a row in kVariants.
    // Lizardman gives Green_lizard, its first.
    return {nameOf(kind), std::ranges::find(kVariants, kind, &Variant::kind)->skin};
}

MonsterLook lookOf(Dungeon dungeon) {
    return {dungeon == Dungeon::Gold ? "goldMonster" : "xpMonster"};
}

TierBoss tierBoss(int tier) {
    constexpr std::array kOwnRigs{"rank_silverMonster", "rank_goldMonster", "rank_platinumMonster",
                                  "rank_diamondMonster", "rank_masterMonster"};
    constexpr std::array kRankSkins{"boss_grandmaster", "boss_challenger", "boss_champion", "boss_ascendant"};
    // The boss belongs to the next tier. The clamp treats anything below 1 as 1 and lets the last
    // tier meet its own boss.
    const int next = std::clamp(tier, 1, kLastTier - 1) + 1;
    // The lowest possible next tier is 2, which takes index 0: a player of tier 1 meets
    // rank_silverMonster.
    const auto index = static_cast<std::size_t>(next - 2);
    if (index < kOwnRigs.size()) return {{kOwnRigs[index]}};
    // Three tiers share a skin: tier 6 gives index 5 and boss_grandmaster, tier 9 gives index 8
    // and boss_challenger. Four skins last up to a kLastTier of 18.
    return {{"rank_GmCgCoAs", kRankSkins[(index - kOwnRigs.size()) / 3]},
            fmt::format("{} 보스", replaceAll(tierOf(next).name, " ", ""))};
}

RoundPlan planOf(Map round) {
    const MapStage& stage = stageOf(round);
    // Even positions hold one variant and odd ones mix it with the next: position 2 gives the
    // second variant alone, position 3 the second and third.
    const int position = round - stage.firstRound;
    const MonsterVariant older = after(stage.place().firstVariant, position / 2);
    const MonsterVariant newer = after(older, position % 2);
    // The exceptions are listed with first-lap numbers; the subtraction makes them hold in the
    // second lap as well.
    const Map inLap = stage.secondLap() ? round - kRoundsPerLap : round;

    RoundPlan plan{newer, older, inLap == kOlderBoss ? older : newer};
    // Changes only the placing order; the boss is already chosen.
    if (std::ranges::count(kOlderFirst, inLap) > 0) std::swap(plan.first, plan.second);
    return plan;
}

const BigInt& hitPointsOf(const BalanceTables& tables, Map round, MonsterVariant variant, bool boss) {
    // In the second lap hit points depend on the round alone, not on variant or boss. That lap's
    // first round reads entry 0, and at() throws past the end.
    if (round > kRoundsPerLap) return tables.secondLap.at(round - kRoundsPerLap - 1);
    // The temple's second grail is no tougher than its first where it stands alone.
    const bool asFirstGrail = round == 63 || (round == 62 && boss);
    // Round 62's ordinary monsters keep their own value; only its boss and all of round 63 use the
    // first grail's.
    return tables.variants[asFirstGrail ? MonsterVariant::HolyGrail : variant];
}

int goldPerKill(Map round) {
    // Rounds count from 1, so round 16 reads index 15 and pays 29400; round 0 or one past
    // kLastRound throws.
    return kGoldPerKill.at(round - 1);
}

WeaponCode weaponDropOf(Map round) {
    // Relies on WeaponCode running in stage order up to epicStaff, which every later stage drops.
    return std::min(static_cast<WeaponCode>(stageOf(round).index), WeaponCode::epicStaff);
}

}  // namespace ew

#pragma once

#include "platform/engine/random.h"
#include "record/player_record.h"

namespace ew {

struct Hit {
    BigInt damage;
    int multiplier = 1;
};

/// What the unlocked weapons and the equipped one add up to, before the bonus for kills.
double weaponFactor(const PlayerRecord& record);
/// Tries 64X down to 2X, each on its own roll from 0 to 101; 1 when all fail.
int rollCritical(const PlayerRecord& record, Random& random);
/// The game's one damage formula.
BigInt damageOf(const PlayerRecord& record, double weapons, int multiplier);

/// Rolls damage for the dragon, the skills and the screens that show it.
class DamageRoll {
public:
    DamageRoll(const PlayerRecord& record, Random& random) : record_(record), random_(random) {}

    /// With `noCritical` nothing is drawn from the random source.
    Hit DoAttack(bool noCritical);

    /// The weapon factor of the latest roll.
    double allWeaponDamage = 0;

private:
    const PlayerRecord& record_;
    Random& random_;
};

/// How the dragon fights at a promotion tier.
struct DragonPace {
    int maxAttackCount = 1;
    float damageCoolDown = 0.5f;
};

/// Of the clamped tier.
DragonPace paceOf(int tier);

/// What a skill does at its level, in bands of ten levels.
struct SkillBand {
    int walls;
    int wallSeconds;
    int slashHits;
    int slashTargets;
    int fireballs;
};

const SkillBand& bandOf(int level);
inline constexpr int kMostMeteors = 30;
/// From this level on the teleport also hurts.
inline constexpr int kTeleportHurtsFrom = 31;
/// Of one hit of the skill, from the damage of a roll without criticals.
BigInt skillDamage(SkillCode skill, int level, const BigInt& damage);

}  // namespace ew

#pragma once

#include <string>

#include "progression/growth/upgrades.h"

namespace ew {

class EquippedSkills;

inline constexpr int kCopiesPerSkillLevel = 1;

/// Spends the copies of one level. The first level is what learns the skill.
UpgradeOutcome upgradeSkill(Leveled& skill);
bool learnt(const Leveled& skill);
/// Takes the skill off the bar, or puts it on once it is learnt.
void toggleEquipped(EquippedSkills& skills, const Leveled& held, SkillCode skill);

/// What a learnt skill does at that level, when a hit without a critical deals `hit`.
std::string describeSkill(SkillCode skill, int level, const BigInt& hit);

}  // namespace ew

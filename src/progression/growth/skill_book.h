#pragma once

#include <string>

#include "progression/growth/upgrades.h"

namespace ew {

/// Spends one copy on one level. The first level is what learns the skill.
UpgradeOutcome upgradeSkill(Leveled& skill);

/// What a learnt skill does at that level, when a hit without a critical deals `hit`.
std::string describeSkill(SkillCode skill, int level, const BigInt& hit);

}  // namespace ew

#pragma once

// What one draw yields, and the gacha level that chooses the weapons' table.

#include <array>
#include <optional>
#include <string>

#include "gacha/weapon_tables.h"
#include "platform/engine/random.h"
#include "record/player_record.h"

namespace ew {

inline constexpr float kRelicPercent = 16.667f;

/// The weapon that a roll in [0, 100] picks. A roll beyond the table's sum, or a level without a table, gives the
/// first weapon of the ladder.
WeaponCode weaponAt(int level, float roll);
RelicCode relicAt(float roll);
WeaponCode DrawItem(int level, Random& random);
RelicCode DrawRelics(Random& random);

/// The weapons to draw at that level for the next one; nothing at the top level.
std::optional<int> gachaThreshold(int level);
/// Turns the weapons drawn into as many gacha levels as they reach.
void ReloadLevel(PlayerRecord& record);

bool allSkillsAtCap(const PlayerRecord& record);

/// The skills' chances: 100 %, shared equally among those that were below their cap at the last update.
class SkillShares {
public:
    SkillShares();

    void UpdateProbabilities(const PlayerRecord& record);
    /// Nothing when no skill has a share. It updates the shares before the caller grants the copy, so a skill can be
    /// drawn once more after the copy that fills it.
    std::optional<SkillCode> DrawSkill(const PlayerRecord& record, Random& random);

    /// In percent.
    float share(SkillCode skill) const { return skillProbabilities[skill]; }

private:
    SkillCode SelectSkillBasedOnProbability(const std::vector<SkillCode>& availableSkills, Random& random) const;

    EnumArray<SkillCode, float> skillProbabilities;
};

}  // namespace ew

#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/routine.h"
#include "record/player_record.h"

namespace ew {

inline constexpr EnumArray<SkillCode, float> skillMaxCooldowns{{15, 30, 15, 5, 10}};

/// The skill bar's contents: which skills are equipped, their cooldowns, and the sequence that casts those that are
/// ready. It keeps the record's `getSkillList` up to date.
class EquippedSkills {
public:
    EquippedSkills(Scheduler& time, PlayerRecord& record, std::function<void(SkillCode)> ExecuteSkill);

    /// Equips the skills of the record's stored list; codes that are none are dropped.
    void RegisterSkills();
    /// With a full cooldown, in the place that was freed last, or else at the end.
    void AddSkill(SkillCode skill);
    void RemoveSkill(SkillCode skill);
    void ResetAllSkillCooldowns();

    bool has(SkillCode skill) const { return skillCooldowns[skill].has_value(); }
    /// In the bar's order.
    const std::vector<SkillCode>& list() const { return list_; }
    float secondsLeft(SkillCode skill) const { return skillCooldowns[skill].value_or(0); }

    void step();

private:
    void UpdateSkillList();
    Routine PerformSkills(std::vector<SkillCode> readySkills);

    PlayerRecord& record_;
    std::function<void(SkillCode)> execute_;
    EnumArray<SkillCode, std::optional<float>> skillCooldowns;
    std::vector<std::optional<SkillCode>> places_;
    std::vector<std::size_t> freed_;
    std::vector<SkillCode> list_;
    bool isSkillRunning = false;
    Routines routines_;
};

}  // namespace ew

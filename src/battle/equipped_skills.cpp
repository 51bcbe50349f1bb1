/*
 * Keeps the equipped skills in places that may hold gaps, and casts those whose cooldown has run
 * out. A cooldown that holds a value is also the mark that a skill is equipped. Adding or removing
 * a skill rebuilds list_ and the stored list; step counts down and hands ready skills to
 * PerformSkills, which runs one batch at a time.
 */
#include "battle/equipped_skills.h"

namespace ew {

EquippedSkills::EquippedSkills(Scheduler& time, PlayerRecord& record, std::function<void(SkillCode)> ExecuteSkill)
    : record_(record), execute_(std::move(ExecuteSkill)), routines_(time) {}

void EquippedSkills::RegisterSkills() {
    for (const std::string& code : split(record_.getSkillList, "/")) {
        if (const auto skill = named<SkillCode>(code)) AddSkill(*skill);
    }
    // Needed when no stored code was valid: AddSkill then never ran, and the unknown codes would
    // stay in the record.
    UpdateSkillList();
}

void EquippedSkills::AddSkill(SkillCode skill) {
    if (has(skill)) return;
    skillCooldowns[skill] = skillMaxCooldowns[skill];
    if (freed_.empty()) {
        places_.emplace_back(skill);
    } else {
        // After the first place and then the third were freed, the next skill takes the third.
        places_[freed_.back()] = skill;
        freed_.pop_back();
    }
    UpdateSkillList();
}

void EquippedSkills::RemoveSkill(SkillCode skill) {
    const auto place = std::ranges::find(places_, skill);
    if (place == places_.end()) return;
    skillCooldowns[skill].reset();
    // The place stays as a gap so that the indices in freed_ remain valid.
    place->reset();
    freed_.push_back(place - places_.begin());
    UpdateSkillList();
}

void EquippedSkills::UpdateSkillList() {
    std::vector<std::string> codes;
    list_.clear();
    for (const std::optional<SkillCode>& skill : places_) {
        if (!skill) continue;
        list_.push_back(*skill);
        codes.emplace_back(nameOf(*skill));
    }
    record_.getSkillList = join(codes, "/");
}

void EquippedSkills::ResetAllSkillCooldowns() {
    for (const SkillCode skill : list_) skillCooldowns[skill] = skillMaxCooldowns[skill];
}

void EquippedSkills::step() {
    std::vector<SkillCode> ready;
    for (const SkillCode skill : list_) {
        float& left = *skillCooldowns[skill];
        if (left > 0) {
            left -= Scheduler::kFixedStep;
        } else if (!isSkillRunning) {
            ready.push_back(skill);
        }
    }
    if (!ready.empty()) routines_.start(PerformSkills(std::move(ready)));
}

Routine EquippedSkills::PerformSkills(std::vector<SkillCode> readySkills) {
    isSkillRunning = true;
    for (const SkillCode skill : readySkills) {
        // It may have been removed during the pause after an earlier cast.
        if (!has(skill)) continue;
        execute_(skill);
        skillCooldowns[skill] = skillMaxCooldowns[skill];
        co_await seconds(0.5f);
    }
    isSkillRunning = false;
}

}  // namespace ew

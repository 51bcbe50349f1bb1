/*
 * Keeps the rules by which skills are levelled, equipped and put into words. Upgrades work on the
 * level and copy count alone, toggleEquipped ties the level to the bar, and describeSkill turns a
 * level and a base hit into text for the player.
 */
#include "progression/growth/skill_book.h"

#include <fmt/core.h>

#include "battle/damage.h"
#include "battle/equipped_skills.h"

namespace ew {

UpgradeOutcome upgradeSkill(Leveled& skill) {
    // The cap is tested before the copies, so a skill at MaxSkillCount reports AtCap even with
    // none left. Either refusal leaves the skill unchanged.
    if (skill.level >= MaxSkillCount) return UpgradeOutcome::AtCap;
    if (skill.count < kCopiesPerSkillLevel) return UpgradeOutcome::NoCopies;
    skill.count -= kCopiesPerSkillLevel;
    ++skill.level;
    return UpgradeOutcome::Raised;
}

bool learnt(const Leveled& skill) {
    return skill.level >= 1;
}

void toggleEquipped(EquippedSkills& skills, const Leveled& held, SkillCode skill) {
    // Taking off comes first and asks for no level.
    if (skills.has(skill)) {
        skills.RemoveSkill(skill);
    } else if (learnt(held)) {
        skills.AddSkill(skill);
    }
}

std::string describeSkill(SkillCode skill, int level, const BigInt& hit) {
    const SkillBand& band = bandOf(level);
    const std::string damage = GetText(skillDamage(skill, level, hit), 2);
    switch (skill) {
        case SkillCode::skillFirewall:
            return fmt::format(
                "필드위에 랜덤한 위치에 불장막 {0}개를 {1}초 동안 설치해 맞은 몬스터는 "
                "최종공격력(배수X)x스킬레벨의 데미지({2})를 입힙니다.",
                band.walls, band.wallSeconds, damage);
        // The number of meteors stops growing at kMostMeteors, while the damage is still worked
        // out from the full level.
        case SkillCode::skillRounded:
            return fmt::format(
                "필드 위 랜덤한 몬스터에게 메테오를 {0}개 발사하여 맞은 몬스터는 "
                "최종공격력(배수X)x스킬레벨({1})의 데미지를 입힙니다.",
                std::min(level, kMostMeteors), damage);
        // Each level adds one monster; from kTeleportHurtsFrom on, the text speaks of all monsters
        // and names a damage.
        case SkillCode::skillTeleport:
            if (level < kTeleportHurtsFrom)
                return fmt::format("필드위에 랜덤한 몬스터 {0}마리를 캐릭터 타격부위 앞으로 소환합니다", level);
            return fmt::format(
                "필드위에 랜덤한 몬스터 전부를 캐릭터 타격부위 앞으로 소환하고, 해당 몬스터 전부에게 "
                "((최종공격력x스킬레벨)/10)의 데미지({0})를 입힙니다.",
                damage);
        case SkillCode::skillSlash:
            return fmt::format(
                "랜덤한 필드위 몬스터 {0}마리에 {1}번의 화염슬래시 공격을 하여 각 공격은 "
                "최종공격력x스킬레벨x2({2})의 데미지를 따릅니다.",
                band.slashTargets, band.slashHits, damage);
        case SkillCode::skillFireball: break;
    }
    // Fireball leaves the switch for this text, so every path returns one.
    return fmt::format(
        "캐릭터와 가장 가까운 몬스터에 {0}개의 파이어볼을 소환하여 각 공격당 "
        "최종공격력x스킬레벨({1})의 데미지를 입힙니다.",
        band.fireballs, damage);
}

}  // namespace ew

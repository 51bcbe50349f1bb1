#pragma once

#include <functional>
#include <string_view>

#include "battle/heroes.h"

namespace ew {

/// Up to `amountToPick` different entries, in random order.
std::vector<Handle<Enemy>> PickRandomObjects(std::vector<Handle<Enemy>> pool, int amountToPick, Random& random);

/// Something that a skill keeps on the field for a while. Its figure follows it for as long as it lives.
struct SkillEffect : Tracked {
    SkillEffect(std::string_view look, Vec2 at) : rig(look), position(at) {}

    std::string_view rig;
    Vec2 position;
    Vec2 heading{1, 0};
    bool onGround = false;
};

/// What the five skills do. Their flights go by fixed steps, so that they hit alike at any frame rate.
class SkillManager {
public:
    SkillManager(Arena& arena, const PlayerRecord& record, CharacterManager& magician, DragonController& dragon);

    void ExecuteSkill(SkillCode skill);

    Signal<> cast;
    Signal<SkillEffect&> effectBegan;
    /// A short effect, by its rig, at a point of the field.
    Signal<std::string_view, Vec2> flash;
    Signal<> meteorLanded;

private:
    int levelOf(SkillCode skill) const { return record_.skills[skill].level; }
    Hit roll(SkillCode skill);

    void Skill_Teleport();
    Routine Skill_Rounded();
    Routine meteor(Handle<Enemy> target);
    void Skill_Slash();
    Routine slash(Handle<Enemy> target, int SlashNum, Hit SlashDamage);
    Routine Skill_FireBall();
    Routine fireball(Handle<Enemy> target, Hit FireBallDamage);
    void Skill_FireWall();
    Routine fireWall(Vec2 position, int lifetime);

    Arena& arena_;
    const PlayerRecord& record_;
    CharacterManager& magician_;
    DragonController& dragon_;
    /// They end when the field is cleared.
    Routines routines_;
};

}  // namespace ew

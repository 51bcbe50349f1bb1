#pragma once

#include "battle/boss_events.h"
#include "battle/skill_manager.h"

namespace ew {

/// The battle as it is fought, whether or not anyone looks: its parts, and the fixed-step loop that drives them.
/// `FieldView` and `BattleHud` show it.
class Battle {
public:
    explicit Battle(SceneContext& context);

    /// Applies the tier, enters the current round, equips the stored skills, and starts the loop.
    void start();

    /// 1, 3 or 5, from the next step on. Under the error screen the game stays halted.
    void setGameSpeed(int speed);
    /// The battle fights on either way; touching the joystick turns it off.
    void AutoAttackonoff();
    bool autoAttack() const { return autoAttack_; }

private:
    SceneContext& context_;

public:
    Arena arena;
    SpawnManager spawns{context_, arena};
    KillRewards income{context_};
    DragonController dragon{arena};
    CharacterManager magician{arena, dragon};
    SkillManager skillManager;
    EquippedSkills skills;
    BossEvents bosses{context_, arena, spawns, skills, income};

    /// Where the magician and the dragon stood before the latest step, to draw them in between.
    Vec2 magicianBefore;
    Vec2 dragonBefore;

private:
    Routine loop();
    void onDeath(const Enemy& enemy);
    void getPromotionInformation();

    bool autoAttack_ = true;
    Routines routines_;
};

}  // namespace ew

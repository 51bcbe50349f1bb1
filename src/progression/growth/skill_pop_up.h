#pragma once

#include "app/kit/pop_up.h"
#include "platform/engine/effects.h"
#include "record/catalogue.h"
#include "record/numbers.h"

namespace ew {

class DamageRoll;
class EquippedSkills;

/// The skill book: levels the five skills with their copies, and equips them.
class SkillPopUp : public MenuPopUp {
public:
    SkillPopUp(SceneContext& context, EquippedSkills& skills, DamageRoll& damage);

    void OpenSkillPopUp();
    void CloseSkillPopUp() { closeMenu(); }

    void BtnUpgrade(SkillCode skill);
    /// Equips a learnt skill, or takes it off again.
    void BtnEquip(SkillCode skill);

private:
    struct Card {
        Label* title = nullptr;
        Label* description = nullptr;
        Node* lock = nullptr;
        Button* equip = nullptr;
        Label* equipText = nullptr;
        Label* upgradeText = nullptr;
        Label* cost = nullptr;
        Particles* sparks = nullptr;
    };

    Make<Node> skillCard(SkillCode skill);
    void SetUI();
    void fillCard(SkillCode skill, const BigInt& hit);

    EquippedSkills& skills_;
    DamageRoll& damage_;
    std::array<Image*, countOf<SkillCode>> _skillEquipGO{};
    EnumArray<SkillCode, Card> cards_;
};

}  // namespace ew

#pragma once

#include "app/kit/widgets.h"
#include "platform/engine/effects.h"
#include "platform/engine/tween.h"
#include "record/player_record.h"

namespace ew {

/// A weapon on the frame of its grade, with its level in the corner. A locked one is a silhouette with a padlock.
class WeaponTile : public Node {
public:
    explicit WeaponTile(float side);

    void show(WeaponCode weapon, int level, bool unlocked = true);

private:
    Image* frame_ = nullptr;
    Image* picture_ = nullptr;
    Image* lockImage_ = nullptr;
    Label* upgradeTxt_ = nullptr;
};

/// The copies held out of the five that a composition takes.
class CopiesBar : public ProgressBar {
public:
    CopiesBar();

    void show(int copies);
};

/// One weapon in the inventory's grid.
class WeaponSlot : public Button {
public:
    WeaponSlot(Scheduler& time, WeaponCode weapon, Action select);

    void setSizeandData(const WeaponRecord& held);
    /// What it was last filled with.
    const WeaponRecord& held() const { return held_; }
    void setEquipped(bool equipped) { equiped_->setVisible(equipped); }
    void setSelected(bool selected) { selection_->setVisible(selected); }

    // A composition: the slot that gives its copies shrinks, and the one that gains swells and sparkles.
    void playDown() { tweens_.restart("Down"); }
    void playUp() { tweens_.restart("Up"); }
    void playParticle() { particle_->burst(); }

private:
    void addPulse(std::string id, float swell);

    WeaponCode weapon_;
    WeaponRecord held_;
    WeaponTile* tile_ = nullptr;
    CopiesBar* copies_ = nullptr;
    Node* equiped_ = nullptr;
    Node* selection_ = nullptr;
    Particles* particle_ = nullptr;
    Tweens tweens_;
};

}  // namespace ew

#pragma once

#include <optional>

#include "battle/battle.h"
#include "battle/view/camera_shake.h"
#include "platform/engine/effects.h"
#include "platform/engine/image.h"
#include "platform/engine/rig.h"

namespace ew {

class NamePlates;

/// The field as the player sees it: the stage's picture, every figure and effect, and a camera that follows the
/// magician. It only reads the battle, and only when it is drawn.
class FieldView : public Node {
public:
    /// Its drops fly in a layer of their own, which it adds to `scene`.
    FieldView(SceneContext& context, Battle& battle, Node& scene);

    Rig* CharacterAnimation = nullptr;
    /// Where on the canvas dropped upgrade stones and clovers fly to.
    Vec2 stonePos;
    Vec2 cloverPos;

protected:
    void refresh() override;

private:
    void listen();
    void showHit(const Enemy& enemy, const Hit& hit);
    void showEffect(SkillEffect& effect);
    void showDrop(KillRewards::Drop drop, Vec2 at);
    /// The boss of the running event, if it has a single one.
    const Enemy* boss() const;
    void showHeroes(float elapsed);
    void showBreath(float elapsed);
    void moveCamera(float elapsed);

    SceneContext& context_;
    Battle& battle_;
    FlyingIcons& earnParent;
    Node* world_ = nullptr;
    Image* nowMap = nullptr;
    Image* nowMapOutline = nullptr;
    Node* ground_ = nullptr;
    /// The monsters, each in front of those further up the field.
    Node* figures_ = nullptr;
    Node* hero_ = nullptr;
    /// Above the figures, and under the damage numbers of `air_`.
    NamePlates* plates_ = nullptr;
    Node* air_ = nullptr;
    Rig* _Dragon = nullptr;
    Particles* dragonParticle = nullptr;
    Flashes* flashes_ = nullptr;
    Flashes* deaths_ = nullptr;
    Flashes* levelUpParticle = nullptr;
    FloatingNumbers* numbers_ = nullptr;
    /// Skill effects that have no figure yet.
    std::vector<Handle<SkillEffect>> unseen_;
    int shownPlace_ = 0;
    /// How far from their true places the heroes are drawn, to stand clear of a boss.
    float aside_ = 0;
    /// From the dragon's mouth to what it breathes at, as if it faced right.
    Vec2 aim_{140, 110};
    std::optional<Vec2> camera_;
    double seenAt_ = 0;
    CameraShake shake_;
};

}  // namespace ew

#include "battle/view/field_view.h"

#include <fmt/core.h>

#include "app/flying_icons.h"
#include "app/game_object_manager.h"
#include "battle/view/enemy_view.h"
#include "battle/view/field_geometry.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

constexpr int kPlacesWithOutline = 5;
constexpr float kMagicianFeet = 44;
/// From her feet, from the tip of her hat to her chin: no plate or number covers it.
constexpr Rect kMagicianFace{-48, -150, 96, 106};
/// The dragon is drawn a little behind and above its place, clear of the magician's hat.
constexpr Vec2 kDragonNudge{-16, -26};
constexpr Vec2 kDragonMouth{40, 14};
/// The camera keeps the magician near this point of the canvas, and never further from it than the leash.
constexpr Vec2 kFocus{360, 690};
constexpr Vec2 kLeash{200, 220};
constexpr float kCameraRate = 2.2f;
/// A boss draws the camera this far towards a point above it, which keeps its head clear of its hit-point panel.
constexpr float kBossPull = 220;
constexpr Vec2 kBossFocus{0, -100};
constexpr float kStepAsideRate = 12;
/// Where the breath may end, from the mouth: always ahead, so that it clears the magician's hat.
constexpr Rect kBreathReach{150, 30, 90, 130};
constexpr float kAimRate = 8;

/// Closes the same share of the way in the same time, at any frame rate.
template <class T>
T approach(T from, T to, float rate, float seconds) {
    return mix(from, to, 1 - std::exp(-rate * seconds));
}

Vec2 turned(Vec2 offset, bool left) {
    return {left ? -offset.x : offset.x, offset.y};
}

Make<Node> layerOf(Node*& field) {
    return origin().into(field);
}

}  // namespace

FieldView::FieldView(SceneContext& context, Battle& battle, Node& scene)
    : context_(context), battle_(battle), earnParent(scene.emplace<FlyingIcons>(context.time)) {
    setOrder(layer::field);
    earnParent.setOrder(layer::drops);
    const ParticleStyle breath{
        .picture = "effects/flame", .size = 26, .endScale = 2.1f, .life = 0.42f, .spread = 26, .rate = 42};
    add(stack(image().into(nowMap), image().into(nowMapOutline), layerOf(ground_), layerOf(figures_), layerOf(hero_),
              make<NamePlates>().size(0).at(anchor::topLeft).into(plates_), layerOf(air_))
            .size(kStagePicture.x, kStagePicture.y)
            .at(anchor::topLeft)
            .into(world_));
    figures_->sortsByDepth = true;
    // Above every monster, however they press on her: the player never loses sight of her own figure.
    CharacterAnimation = &hero_->emplace<Rig>("Character");
    plates_->keepClear(*CharacterAnimation, kMagicianFace);
    dragonParticle = &air_->emplace<Particles>(breath);
    _Dragon = &air_->emplace<Rig>("Dragon");
    // Over the monsters that they strike, and under her, or a crowd's sparks would hide her face.
    flashes_ = &figures_->emplace<Flashes>(TimeBase::Real, 12);
    flashes_->setOrder(1);
    // Under the figures, or the smoke of a dozen kills would hide the magician.
    deaths_ = &ground_->emplace<Flashes>(TimeBase::Real, 10);
    deaths_->setOrder(1);
    levelUpParticle = &CharacterAnimation->emplace<Flashes>(TimeBase::Real, 1);
    numbers_ = &air_->emplace<FloatingNumbers>(24);
    numbers_->setOrder(1);
    // Drawn after the plates have chosen their places: a number leaves every name and bar readable.
    numbers_->watch([this] {
        numbers_->keepClear = plates_->drawnPlaces();
        numbers_->keepClear.push_back(kMagicianFace.moved(CharacterAnimation->position));
    });
    listen();
}

void FieldView::listen() {
    battle_.arena.hit.connect([this](const Enemy& enemy, const Hit& hit) { showHit(enemy, hit); });
    battle_.arena.died.connect([this](const Enemy& enemy) {
        if (!context_.local.effectOn) return;
        deaths_->play({"monsterDieEffect", onPicture(enemy.position()), enemy.plan.isBoss() ? 2.5f : 1});
    });
    battle_.arena.cleared.connect([this] {
        flashes_->clear();
        deaths_->clear();
        numbers_->clear();
    });
    battle_.income.dropped.connect([this](KillRewards::Drop drop, Vec2 at) { showDrop(drop, at); });
    context_.balances.leveledUp.connect([this](int) { levelUpParticle->play({"levelUpEffect"}); });

    SkillManager& skills = battle_.skillManager;
    skills.cast.connect([this] { CharacterAnimation->setTrigger("Attack"); });
    skills.flash.connect([this](std::string_view rig, Vec2 at) {
        // A slash falls at any angle.
        const float angle = Random(context_.time.steps() + std::lround(at.x * 1000)).range(0.f, 360.f);
        flashes_->play({rig, onPicture(at), 1, rig == "skill_Slash_Effect" ? angle : 0});
    });
    skills.effectBegan.connect([this](SkillEffect& effect) {
        std::erase_if(unseen_, [](const Handle<SkillEffect>& earlier) { return !earlier; });
        unseen_.emplace_back(effect);
    });
    skills.meteorLanded.connect([this] {
        if (context_.local.shakeOn) shake_.ShakeCamera(7, 0.15f);
    });
}

void FieldView::showHit(const Enemy& enemy, const Hit& hit) {
    const bool boss = enemy.plan.isBoss();
    const Vec2 centre = onPicture(enemy.position());
    if (context_.local.effectOn && hit.damage < enemy.hp) flashes_->play({"hitEffect", centre, boss ? 2.f : 1});
    if (!context_.local.damageTextOn) return;

    const Vec2 feet{0, EnemyView::feetBelow(enemy.plan)};
    const bool critical = hit.multiplier != 1;
    const float zoom = boss ? 1.6f : 1;
    const TextStyle style = theme::onField.sized((critical ? 28 : 25) * zoom).colored(critical ? theme::gold : kWhite);
    const auto* view = dynamic_cast<const EnemyView*>(enemy.view.get());
    // From over the plate, so that neither its name nor its bar is hidden; a boss has none.
    const Vec2 offset = !boss && view ? view->numbersFrom() - Vec2{0, FloatingNumbers::reachBelow(style)}
                                      : -feet - Vec2{0, (boss ? 1 : 0.2f) * kUnitsPerMetre};
    numbers_->show({.text = GetText(hit.damage, 2),
                    .style = style,
                    .at = centre + feet,
                    .follows = enemy.view,
                    .offset = offset,
                    .tag = critical ? fmt::format("{}X", hit.multiplier) : "",
                    .tagStyle = theme::onField.sized(22 * zoom).colored(theme::red),
                    .tagOffset = {0, -27 * zoom}});
}

void FieldView::showDrop(KillRewards::Drop drop, Vec2 at) {
    const bool stone = drop == KillRewards::Drop::UpgradeStone;
    earnParent.fly({.picture = stone ? GameObjectManager::stoneImg : GameObjectManager::cloverImg,
                    .from = onPicture(at) + world_->position,
                    .to = stone ? stonePos : cloverPos,
                    .delay = KillRewards::kDropSeconds / 2,
                    .seconds = KillRewards::kDropSeconds / 2});
}

void FieldView::showEffect(SkillEffect& effect) {
    Node& layer = effect.onGround ? *ground_ : *air_;
    layer.add(make<Rig>(std::string(effect.rig)).watch([followed = Handle(effect)](Rig& figure) {
        if (!followed) return figure.destroy();
        figure.position = onPicture(followed->position);
        figure.rotation = std::atan2(-followed->heading.y, followed->heading.x) / radians(1);
    }));
}

void FieldView::refresh() {
    const int place = stageOf(context_.record.nowmap).placeNumber();
    if (std::exchange(shownPlace_, place) != place) {
        nowMap->setPicture(fmt::format("stages/stage{}Background", place));
        nowMapOutline->setPicture(place <= kPlacesWithOutline ? nowMap->picture() + "Outline" : "");
    }
    for (const auto& enemy : battle_.arena.enemies) {
        if (!enemy->alive() || enemy->view) continue;
        enemy->view =
            figures_->emplace<EnemyView>(*enemy, *CharacterAnimation, stage()->art(), context_.local, *plates_);
    }
    for (const Handle<SkillEffect>& effect : std::exchange(unseen_, {})) {
        if (effect) showEffect(*effect);
    }
    const double now = context_.time.realTime();
    const auto elapsed = static_cast<float>(now - std::exchange(seenAt_, now));
    showHeroes(elapsed);
    showBreath(elapsed);
    moveCamera(elapsed);
}

const Enemy* FieldView::boss() const {
    const auto& enemies = battle_.arena.enemies;
    return !enemies.empty() && enemies.back()->alive() && enemies.back()->plan.isBoss() ? enemies.back().get()
                                                                                        : nullptr;
}

void FieldView::showHeroes(float elapsed) {
    const CharacterManager& magician = battle_.magician;
    const float between = context_.time.stepFraction();
    const Vec2 centre = onPicture(mix(battle_.magicianBefore, magician.position(), between));
    const Enemy* foe = boss();
    const float wanted = foe ? stepAside(centre, onPicture(foe->position())) : 0;
    aside_ = approach(aside_, wanted, kStepAsideRate, elapsed);

    const bool squaresUp = wanted != 0 && magician.stick == Vec2{};
    const bool left = squaresUp ? wanted > 0 : magician.CharacterGoingLeft;
    _Dragon->mirrored = left;
    // The chase keeps turning her to its target, and she would walk backwards under the player's thumb.
    CharacterAnimation->mirrored = magician.stick.x != 0 ? magician.stick.x < 0 : left;
    CharacterAnimation->position = centre + Vec2{aside_, kMagicianFeet};
    CharacterAnimation->setBool("isMoving", magician.isMoving || magician.stick != Vec2{});

    _Dragon->position = onPicture(mix(battle_.dragonBefore, battle_.dragon.position(), between)) + Vec2{aside_, 0} +
                        turned(kDragonNudge, left);
    _Dragon->setBool("isAttack", battle_.dragon.isAttack);
}

void FieldView::showBreath(float elapsed) {
    const bool left = _Dragon->mirrored;
    dragonParticle->position = _Dragon->position + turned(kDragonMouth, left);
    const auto& inRange = battle_.arena.attacknowlist;
    if (!inRange.empty() && inRange.front()) {
        const Vec2 toTarget = onPicture(inRange.front()->position()) - dragonParticle->position;
        aim_ = approach(aim_, kBreathReach.clamp(turned(toTarget, left)), kAimRate, elapsed);
    }
    ParticleStyle& breath = dragonParticle->style;
    const Vec2 aim = turned(aim_, left);
    breath.heading = std::atan2(aim.y, aim.x) / radians(1);
    // The flames fade before their end, so they are thrown further than the target.
    breath.speed = 1.4f * aim.length() / breath.life;
    if (battle_.dragon.isAttack) {
        dragonParticle->play();
    } else {
        dragonParticle->stop();
    }
}

void FieldView::moveCamera(float elapsed) {
    Vec2 subject = CharacterAnimation->position;
    if (const Enemy* foe = boss()) {
        subject = moveTowards(subject, mix(subject, onPicture(foe->position()) + kBossFocus, 0.6f), kBossPull);
    }
    const Vec2 wanted = kFocus - subject;
    const Vec2 eased = approach(camera_.value_or(wanted), wanted, kCameraRate, elapsed);
    const Vec2 travel = kStagePicture - kCanvas;
    const Rect onStage{-travel.x, -travel.y, travel.x, travel.y};

    camera_ = onStage.clamp(Rect::around(wanted, kLeash * 2).clamp(eased));
    world_->position = onStage.clamp(*camera_ + shake_.advance(elapsed));
}

}  // namespace ew

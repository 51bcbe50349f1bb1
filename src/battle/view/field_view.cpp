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
/// The dragon is drawn a little behind and above its place, clear of the magician's hat.
constexpr Vec2 kDragonNudge{-26, -14};
constexpr Vec2 kDragonMouth{40, 14};
/// The camera keeps the magician near this point of the canvas, and never further from it than the leash.
constexpr Vec2 kFocus{360, 690};
constexpr Vec2 kLeash{200, 220};
constexpr float kCameraRate = 2.2f;

Make<Node> layerOf(Node*& field) {
    return origin().into(field);
}

}  // namespace

FieldView::FieldView(SceneContext& context, Battle& battle) : context_(context), battle_(battle) {
    setOrder(layer::field);
    const ParticleStyle breath{.picture = "effects/flame",
                               .size = 26,
                               .endScale = 2.1f,
                               .life = 0.42f,
                               .speed = 470,
                               .spread = 34,
                               .rate = 42};
    add(stack(image().into(nowMap), image().into(nowMapOutline), layerOf(ground_), layerOf(figures_), layerOf(air_))
            .size(kStagePicture.x, kStagePicture.y)
            .at(anchor::topLeft)
            .into(world_));
    figures_->sortsByDepth = true;
    CharacterAnimation = &figures_->emplace<Rig>("Character");
    dragonParticle = &air_->emplace<Particles>(breath);
    _Dragon = &air_->emplace<Rig>("Dragon");
    flashes_ = &air_->emplace<Flashes>(TimeBase::Real, 20);
    levelUpParticle = &CharacterAnimation->emplace<Flashes>(TimeBase::Real, 1);
    numbers_ = &air_->emplace<FloatingNumbers>(24);
    numbers_->setOrder(1);
    listen();
}

void FieldView::listen() {
    battle_.arena.hit.connect([this](const Enemy& enemy, const Hit& hit) { showHit(enemy, hit); });
    battle_.arena.died.connect([this](const Enemy& enemy) {
        if (!context_.local.effectOn) return;
        flashes_->play({"monsterDieEffect", onPicture(enemy.position()), enemy.plan.isBoss() ? 2.5f : 1});
    });
    battle_.arena.cleared.connect([this] {
        flashes_->clear();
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
    const auto show = [&](std::string text, Color color, float size, float raised) {
        numbers_->show({std::move(text), theme::onField.sized(boss ? size * 1.6f : size).colored(color), centre + feet,
                        enemy.view, -feet - Vec2{0, raised * kUnitsPerMetre}});
    };
    const bool critical = hit.multiplier != 1;
    show(GetText(hit.damage, 2), critical ? theme::gold : kWhite, critical ? 28 : 25, boss ? 1 : 0.2f);
    if (critical) show(fmt::format("{}X", hit.multiplier), theme::red, 22, boss ? 1.5f : 0.5f);
}

void FieldView::showDrop(KillRewards::Drop drop, Vec2 at) {
    const bool stone = drop == KillRewards::Drop::UpgradeStone;
    context_.flyingIcons.fly({.picture = stone ? GameObjectManager::stoneImg : GameObjectManager::cloverImg,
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
        enemy->view = figures_->emplace<EnemyView>(*enemy, stage()->art(), context_.local);
    }
    for (const Handle<SkillEffect>& effect : std::exchange(unseen_, {})) {
        if (effect) showEffect(*effect);
    }
    showHeroes();
    moveCamera();
}

void FieldView::showHeroes() {
    const CharacterManager& magician = battle_.magician;
    const float between = context_.time.stepFraction();
    const Vec2 facing{magician.CharacterGoingLeft ? -1.f : 1.f, 1};

    CharacterAnimation->position =
        onPicture(mix(battle_.magicianBefore, magician.position(), between)) + Vec2{0, kMagicianFeet};
    CharacterAnimation->mirrored = _Dragon->mirrored = magician.CharacterGoingLeft;
    CharacterAnimation->setBool("isMoving", magician.isMoving || magician.stick != Vec2{});

    _Dragon->position =
        onPicture(mix(battle_.dragonBefore, battle_.dragon.position(), between)) + kDragonNudge * facing;
    _Dragon->setBool("isAttack", battle_.dragon.isAttack);
    dragonParticle->position = _Dragon->position + kDragonMouth * facing;
    dragonParticle->style.heading = magician.CharacterGoingLeft ? 138 : 42;
    if (battle_.dragon.isAttack) {
        dragonParticle->play();
    } else {
        dragonParticle->stop();
    }
}

void FieldView::moveCamera() {
    const double now = context_.time.realTime();
    const auto elapsed = static_cast<float>(now - std::exchange(seenAt_, now));
    const Vec2 wanted = kFocus - CharacterAnimation->position;
    const Vec2 eased = mix(camera_.value_or(wanted), wanted, 1 - std::exp(-kCameraRate * elapsed));
    const Vec2 travel = kStagePicture - kCanvas;
    const Rect onStage{-travel.x, -travel.y, travel.x, travel.y};

    camera_ = onStage.clamp(Rect::around(wanted, kLeash * 2).clamp(eased));
    world_->position = onStage.clamp(*camera_ + shake_.advance(elapsed));
}

}  // namespace ew

#include "battle/view/enemy_view.h"

#include "battle/view/field_geometry.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

using Stature = EnemyPlan::Stature;

constexpr double kFlinchSeconds = 0.16;
/// Two names closer than this read as one.
constexpr float kPlateGap = 10;

float zoomOf(Stature stature) {
    return stature == Stature::RoundBoss ? 2.1f : stature == Stature::TierBoss ? 1 : 0.85f;
}

}  // namespace

std::string monsterName(Art& art, const MonsterLook& look) {
    const Skeleton* rig = art.rig(look.rig);
    if (!rig) return {};
    const auto skin = rig->skins.find(look.skin.empty() ? rig->defaultSkin : look.skin);
    return skin == rig->skins.end() ? std::string() : skin->second.title;
}

std::string monsterName(Art& art, const EnemyPlan& plan) {
    const std::string own = plan.name.empty() ? monsterName(art, plan.look) : plan.name;
    return plan.stature == Stature::RoundBoss ? "단단한 " + own : own;
}

double healthOf(const Enemy& enemy) {
    return enemy.plan.hp > 0 ? enemy.hp.get_d() / enemy.plan.hp.get_d() : 0;
}

float EnemyView::feetBelow(const EnemyPlan& plan) {
    return plan.stature == Stature::RoundBoss ? 90 : plan.stature == Stature::TierBoss ? 120 : 32;
}

void NamePlates::refresh() {
    wanted_.clear();
    for (const auto& plate : children()) {
        if (plate->visible()) wanted_.push_back(plate.get());
    }
    // A plate that was just shown has no size yet: the scene is laid out now, so that it is judged in this frame.
    if (std::ranges::any_of(wanted_, [](const Node* plate) { return plate->box().empty(); })) {
        stage()->canvasRect(*this);
    }
    // Lowest first: the figure nearest the player is the one in front.
    std::ranges::stable_sort(wanted_, std::ranges::greater{}, [](const Node* plate) { return plate->position.y; });
    drawn_.clear();
    for (Node* plate : wanted_) {
        const Rect place = plate->toParent().bounds(plate->box()).grown(kPlateGap / 2);
        const bool clear =
            std::ranges::all_of(drawn_, [&](const Rect& other) { return place.intersection(other).empty(); });
        plate->opacity = clear ? 1 : 0;
        if (clear) drawn_.push_back(place);
    }
}

EnemyView::EnemyView(Enemy& enemy, const Node& magician, Art& art, const LocalSettings& settings, NamePlates& plates)
    : enemy_(enemy), magician_(magician), settings_(settings) {
    const EnemyPlan& plan = enemy.plan;
    const float zoom = zoomOf(plan.stature);
    if (const Skeleton* rig = art.rig(plan.look.rig)) head_ = (rig->head - rig->origin) * zoom;
    editLayout().size = {0, 0};

    if (plan.isBoss()) {
        // Behind the magician wherever they stand, or it would hide them.
        setOrder(-1);
        emplace<Rig>("bossAura");
    }
    figure_ = &emplace<Rig>(std::string(plan.look.rig));
    if (!plan.look.skin.empty()) figure_->setSkins({std::string(plan.look.skin)});
    figure_->zoom = zoom;
    figure_->phase = std::abs(plan.position.x + plan.position.y);
    if (plan.stature == Stature::RoundBoss) crown_ = &add(image("effects/crown").size(84, 66));
    if (plan.isBoss()) return;

    plates.add(column(0, caption(monsterName(art, plan), 17), make<ProgressBar>(theme::red, 13).width(68).into(bar_))
                   .at(anchor::bottom, {0, head_.y - 6})
                   .hidden()
                   .into(overhead_));
}

void EnemyView::refresh() {
    if (!enemy_) {
        if (overhead_) overhead_->destroy();
        return destroy();
    }
    const Enemy& enemy = *enemy_;
    const Scheduler& time = stage()->time();
    const Vec2 ahead = enemy.velocity() * (time.stepFraction() * Scheduler::kFixedStep);
    position = onPicture(enemy.position() + ahead) + Vec2{0, feetBelow(enemy.plan)};

    const bool atBay = enemy.plan.isBoss() && enemy.dontmove;
    figure_->mirrored = atBay ? magician_.position.x < position.x : enemy.facesLeft();
    figure_->setBool("isMoving", enemy.velocity() != Vec2{});
    figure_->glowing = settings_.effectOn && enemy.dontmove && enemy.lastHit();
    const double sinceHit = enemy.lastHit() ? time.now(TimeBase::Game) - *enemy.lastHit() : kFlinchSeconds;
    const auto flinch = static_cast<float>(std::max(0.0, 1 - sinceHit / kFlinchSeconds));
    figure_->position = Vec2{std::sin(flinch * 12) * 6, -5} * flinch;

    if (crown_) crown_->position = figure_->position + Vec2{figure_->mirrored ? -head_.x : head_.x, head_.y - 30};
    if (!overhead_ || !enemy.lastHit()) return;
    overhead_->setVisible(true);
    overhead_->position = position;
    bar_->setValue(healthOf(enemy));
}

}  // namespace ew

#include "battle/view/enemy_view.h"

#include "battle/view/field_geometry.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

using Stature = EnemyPlan::Stature;

constexpr double kFlinchSeconds = 0.16;
/// Two names closer than this read as one.
constexpr float kPlateGap = 10;
/// How long a plate takes to come or go, and how long one that gave way stays away, in real seconds.
constexpr double kPlateFade = 0.2;
constexpr double kPlateAway = 1.5;
/// From the top of a monster's head.
constexpr Rect kMonsterFace{-26, 4, 52, 34};
/// The plate stands this far above the head, and is about this high.
constexpr float kOverHead = 6;
constexpr float kPlateHeight = 35;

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

void NamePlates::track(Node& plate, const Node& figure, Rect face) {
    tracked_.push_back({plate, figure, face});
}

void NamePlates::keepClear(const Node& figure, Rect face) {
    keptFigure_ = figure;
    keptFace_ = face;
}

std::vector<Rect> NamePlates::drawnPlaces() const {
    std::vector<Rect> places;
    for (const Plate& plate : tracked_) {
        if (plate.plate->shown() && plate.plate->opacity > 0) {
            places.push_back(plate.plate->toParent().bounds(plate.plate->box()));
        }
    }
    return places;
}

bool NamePlates::coversTheKeptFace(const Rect& place) const {
    return keptFigure_ && keptFigure_->shown() && !place.intersection(keptFace_.moved(keptFigure_->position)).empty();
}

bool NamePlates::coversAFace(const Rect& place, const Plate& owner) const {
    return coversTheKeptFace(place) || std::ranges::any_of(tracked_, [&](const Plate& other) {
               return other.figure->position.y > owner.figure->position.y &&
                      !place.intersection(other.face.moved(other.figure->position)).empty();
           });
}

void NamePlates::refresh() {
    const double now = stage()->time().realTime();
    const auto fading = static_cast<float>(std::min(now - std::exchange(seenAt_, now), kPlateFade) / kPlateFade);
    std::erase_if(tracked_, [](const Plate& plate) { return !plate.plate || !plate.figure; });
    // A plate that was just shown has no size yet: the scene is laid out now, so that it is judged in this frame.
    if (std::ranges::any_of(tracked_,
                            [](const Plate& plate) { return plate.plate->visible() && plate.plate->box().empty(); })) {
        stage()->canvasRect(*this);
    }
    // Nearest first: the figure nearest the player is the one in front.
    std::ranges::stable_sort(tracked_, std::ranges::greater{},
                             [](const Plate& plate) { return plate.figure->position.y; });
    const auto placeOf = [](const Plate& plate) {
        return plate.plate->toParent().bounds(plate.plate->box()).grown(kPlateGap / 2);
    };
    const auto clearOf = [](const Rect& place, const std::vector<Rect>& taken) {
        return std::ranges::all_of(taken, [&](const Rect& other) { return place.intersection(other).empty(); });
    };

    // Those drawn keep their places, unless a nearer one or a face has come into them.
    std::vector<Rect> taken;
    for (Plate& plate : tracked_) {
        if (!plate.drawn) continue;
        const Rect place = placeOf(plate);
        if (plate.plate->visible() && clearOf(place, taken) && !coversAFace(place, plate)) {
            taken.push_back(place);
        } else {
            plate.drawn = false;
            plate.since = now;
        }
    }
    // Nothing comes where a plate is still fading out, nor back before it has been away for a while.
    for (const Plate& plate : tracked_) {
        if (!plate.drawn && plate.plate->opacity > 0) taken.push_back(placeOf(plate));
    }
    for (Plate& plate : tracked_) {
        if (plate.drawn || !plate.plate->visible() || now - plate.since < kPlateAway) continue;
        const Rect place = placeOf(plate);
        if (!clearOf(place, taken) || coversAFace(place, plate)) continue;
        plate.drawn = true;
        plate.since = now;
        taken.push_back(place);
    }
    for (const Plate& plate : tracked_) {
        float& opacity = plate.plate->opacity;
        // Half faded, it would still lie across the face that it gave way to.
        if (!plate.drawn && coversTheKeptFace(placeOf(plate))) opacity = 0;
        opacity = std::clamp(opacity + (plate.drawn ? fading : -fading), 0.f, 1.f);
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
                   .at(anchor::bottom, {0, head_.y - kOverHead})
                   .hidden()
                   .with([](Node& plate) { plate.opacity = 0; })
                   .into(overhead_));
    plates.track(*overhead_, *this, kMonsterFace.moved({0, head_.y}));
}

Vec2 EnemyView::numbersFrom() const {
    // Its height is only known once it has been drawn.
    const float plate = overhead_ && overhead_->size().y > 0 ? overhead_->size().y : kPlateHeight;
    return {0, head_.y - kOverHead - plate - kPlateGap / 2};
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

#pragma once

#include <list>
#include <memory>
#include <vector>

#include "battle/damage.h"
#include "platform/engine/physics.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/signal.h"

namespace ew {

class Enemy;

enum class BossMode { None = 0, RoundBoss = 1, GoldDungeon = 2, XpDungeon = 3, Promotion = 5, Ranking = 6 };

/// The field is measured in world units, from its centre, with y pointing up. Nothing walks outside this.
inline constexpr Rect kField = Rect::around({}, {10, 10.6f});

namespace body_layer {
inline constexpr int monster = 1;
inline constexpr int magician = 2;
inline constexpr int trigger = 3;
inline constexpr int wall = 9;
}  // namespace body_layer

/// The walled field and who is on it: what the parts of the battle share.
struct Arena {
    Arena(Scheduler& scheduler, Random& source, const PlayerRecord& record);
    ~Arena();

    Scheduler& time;
    Random& random;
    DamageRoll damage;
    PhysicsWorld physics;
    std::list<Body> walls;

    /// In the order placed. Those that are gone stay here until the next step.
    std::vector<std::unique_ptr<Enemy>> enemies;
    /// The monsters in the dragon's range, in the order in which they entered it.
    std::vector<Handle<Enemy>> attacknowlist;
    /// The magician's chase target.
    Handle<Enemy> nearbyGameObject;
    int nowMonsterCount = 0;
    BossMode isBoss = BossMode::None;

    /// Before the hit points fall.
    Signal<const Enemy&, const Hit&> hit;
    Signal<const Enemy&> died;
    /// The field was emptied, and whatever flies or burns on it must go too.
    Signal<> cleared;

    std::vector<Handle<Enemy>> living() const;
};

}  // namespace ew

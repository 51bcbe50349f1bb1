/*
 * Walls in the field that the battle's parts share, and picks out the enemies on it that are still
 * alive.
 */
#include "battle/arena.h"

#include "battle/enemy.h"

namespace ew {

Arena::Arena(Scheduler& scheduler, Random& source, const PlayerRecord& record)
    : time(scheduler), random(source), damage(record, source) {
    // Four slabs as large as the field, one beyond each side.
    for (const Vec2 side : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
        // With a field 10 wide, the right slab is centred at x = 10, so its inner face lies on the
        // field's edge at x = 5.
        walls.emplace_back(physics, BodyPlan{.kind = BodyPlan::Kind::Wall,
                                             .position = side * kField.size(),
                                             .size = kField.size(),
                                             .layer = body_layer::wall});
    }
}

// Defined here because destroying the enemies needs their full type, which the header only
// declares.
Arena::~Arena() = default;

std::vector<Handle<Enemy>> Arena::living() const {
    std::vector<Handle<Enemy>> found;
    found.reserve(enemies.size());
    for (const auto& enemy : enemies) {
        if (enemy->alive()) found.emplace_back(*enemy);
    }
    return found;
}

}  // namespace ew

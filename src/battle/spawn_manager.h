#pragma once

#include "app/context.h"
#include "battle/enemy.h"

namespace ew {

/// Enters rounds and places every monster of the battle.
class SpawnManager {
public:
    static constexpr int kFullField = 30;

    SpawnManager(Context& context, Arena& arena) : context_(context), arena_(arena) {}

    /// The level of the running dungeon, fixed at its start.
    int dungeonLevel = 0;

    /// Enters the round: its music, and a full field. What already stands there stays.
    void changeMap(Map map);
    /// Enters the current round again.
    void getStage();

    /// One monster for the running mode and round, unless the field is over-full.
    void SpawnMonster();
    /// Empties the field; nothing dies or pays.
    void DestroyAllMonster();
    /// Removes the oldest monsters above a full field.
    void capMonsters();

private:
    void SpawnAll();
    Vec2 GetRandomPosition();
    EnemyPlan roundMonster();
    EnemyPlan dungeonMonster(Dungeon dungeon);
    EnemyPlan tierMonster();

    Context& context_;
    Arena& arena_;
    /// Since the round was entered: a mixed round's two variants take turns by it.
    unsigned placed_ = 0;
};

}  // namespace ew

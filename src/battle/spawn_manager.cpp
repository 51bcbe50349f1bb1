/*
 * Fills the field to suit the running mode, and empties it again. Entering a round updates the
 * record, starts the stage's music and spawns until nowMonsterCount reaches kFullField.
 * SpawnMonster picks a plan by arena_.isBoss and appends the enemy built from it to
 * arena_.enemies.
 */
#include "battle/spawn_manager.h"

#include "app/music_manager.h"
#include "platform/engine/log.h"

namespace ew {
namespace {

constexpr Rect kSpawnBox = kField.grown(-0.5f);
constexpr int kRankingBossHp = 1'000'000;

}  // namespace

void SpawnManager::changeMap(Map map) {
    PlayerRecord& record = context_.record;
    record.nowmap = map;
    // Only ever rises: going back from round 40 to 12 leaves it at 40.
    record.bestmap = std::max(record.bestmap, map);
    context_.music.MusicStart(fmt::format("stage{}", stageOf(map).placeNumber()));
    SpawnAll();
}

void SpawnManager::getStage() {
    changeMap(context_.record.nowmap);
}

void SpawnManager::SpawnAll() {
    placed_ = 0;
    while (arena_.nowMonsterCount < kFullField) SpawnMonster();
}

void SpawnManager::SpawnMonster() {
    if (arena_.nowMonsterCount > kFullField) return log::debug("30명보다 많습니다.");
    // SpawnAll's loop ends only because this count goes up.
    ++arena_.nowMonsterCount;
    const auto plan = [this] {
        switch (arena_.isBoss) {
            case BossMode::GoldDungeon: return dungeonMonster(Dungeon::Gold);
            case BossMode::XpDungeon: return dungeonMonster(Dungeon::Xp);
            case BossMode::Promotion:
            case BossMode::Ranking: return tierMonster();
            default: return roundMonster();
        }
    };
    arena_.enemies.push_back(std::make_unique<Enemy>(arena_, plan()));
}

Vec2 SpawnManager::GetRandomPosition() {
    return {arena_.random.range(kSpawnBox.x, kSpawnBox.right()), arena_.random.range(kSpawnBox.y, kSpawnBox.bottom())};
}

EnemyPlan SpawnManager::roundMonster() {
    const Map round = context_.record.nowmap;
    const RoundPlan plan = planOf(round);
    if (arena_.isBoss == BossMode::RoundBoss) {
        return {lookOf(plan.boss), hitPointsOf(context_.tables, round, plan.boss, true) * kRoundBossFactor,
                kSpawnBox.centre(), EnemyPlan::Stature::RoundBoss};
    }
    // Even turns take the first variant, odd ones the second. A round boss has returned above and
    // uses up no turn.
    const MonsterVariant variant = placed_++ % 2 == 0 ? plan.first : plan.second;
    return {lookOf(variant), hitPointsOf(context_.tables, round, variant, false), GetRandomPosition(),
            EnemyPlan::Stature::Small, kindOf(variant)};
}

EnemyPlan SpawnManager::dungeonMonster(Dungeon dungeon) {
    // Levels count from 1, the table from 0. A level of 0 reads the first entry, one beyond the
    // range the last.
    return {lookOf(dungeon), context_.tables.dungeon[dungeon][std::clamp(dungeonLevel, 1, kDungeonLevels) - 1],
            GetRandomPosition(), EnemyPlan::Stature::Large};
}

EnemyPlan SpawnManager::tierMonster() {
    const int tier = clampedTier(context_.record.userPromotion);
    const bool ranking = arena_.isBoss == BossMode::Ranking;
    TierBoss boss = tierBoss(tier);
    return {.look = boss.look,
            .hp = ranking ? kRankingBossHp : context_.tables.promotion[tier - 1],
            .position = kSpawnBox.centre(),
            .stature = EnemyPlan::Stature::TierBoss,
            .name = std::move(boss.name),
            .immortal = ranking};
}

void SpawnManager::DestroyAllMonster() {
    for (const auto& enemy : arena_.enemies) enemy->remove();
    arena_.nowMonsterCount = 0;
    // Comes last, so that listeners find the count already at zero.
    arena_.cleared();
}

void SpawnManager::capMonsters() {
    const std::vector<Handle<Enemy>> living = arena_.living();
    // Adding on the left avoids an unsigned subtraction, which would wrap with fewer than 30
    // living. With 33, entries 0 to 2 go.
    for (std::size_t i = 0; i + kFullField < living.size(); ++i) living[i]->remove();
}

}  // namespace ew

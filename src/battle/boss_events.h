#pragma once

#include <string>

#include "battle/equipped_skills.h"
#include "battle/kill_rewards.h"
#include "battle/spawn_manager.h"

namespace ew {

/// The five timed events, one at a time. Each ends by entering the current round again.
class BossEvents {
public:
    BossEvents(SceneContext& context, Arena& arena, SpawnManager& spawns, EquippedSkills& skills, KillRewards& income);

    /// The level that the dungeon hub chose. A run keeps the level that it started with.
    EnumArray<Dungeon, int> userSelectDungeonLevel;
    /// Game seconds left, and those that the running event began with.
    float bossTimer = 30;
    float duration = 30;
    /// The damage dealt in the running, or the latest, ranking run.
    BigInt nowUserRankingDamage;

    void RoundBoss();
    /// The caller has taken a ticket; a start that is refused gives it back.
    void startDungeon(Dungeon dungeon);
    void StartPromotionBoss();
    void StartRankBoss();
    /// A cancelled dungeon gives its ticket back; a cancelled ranking run is scored.
    void CancleBossEvent();

    void step();
    /// A monster of the running event died.
    void onKill();
    void UpdateRankValue(const BigInt& value) { nowUserRankingDamage += value; }

    /// What the round label says: the round, or the running event.
    std::string userRoundTxt() const;

    /// With the banner's text, once the event's monsters stand.
    Signal<BossMode, const std::string&> started;
    Signal<> promoted;
    /// The ranking run is over, and `nowUserRankingDamage` is final.
    Signal<> rankBossFinished;

private:
    bool refusedAsBusy();
    void begin(BossMode mode, float seconds, int monsters, const std::string& banner);
    BossMode leave();
    void fail();

    void EndRoundBoss();
    void EndDungeon(Dungeon dungeon);
    void EndPromotionBoss();

    SceneContext& context_;
    Arena& arena_;
    SpawnManager& spawns_;
    EquippedSkills& skills_;
    KillRewards& income_;
};

}  // namespace ew

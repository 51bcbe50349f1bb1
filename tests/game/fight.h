/*
 * Extends Play with the steps that battle tests share: starting a boss event, winning it and
 * measuring a skill. Power is the lever: win() raises it to end the event and then calls disarm(),
 * so that the field stays as it is for the checks that follow.
 */
#pragma once

#include <fmt/core.h>

#include "battle/battle.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "support/play.h"

namespace ew {

// Kept as text because 10 to the power of 30 does not fit a 64-bit integer.
inline constexpr auto kOverwhelming = "1000000000000000000000000000000";

inline RecordKeys withAllSkills(RecordKeys keys, int level) {
    for (const std::string_view skill : namesOf<SkillCode>)
        keys.emplace_back(fmt::format("Skills/{}Level", skill), level);
    keys.emplace_back("Skills/SkillEquip", "skillTeleport/skillRounded/skillSlash/skillFireball/skillFirewall");
    return keys;
}

inline int kills(const PlayerRecord& record) {
    return record.questRPNow[QuestKey::ElimMonster];
}

struct Fight : Play {
    Battle& battle() { return scene().battle; }
    Arena& arena() { return battle().arena; }

    /// Nothing dies any more.
    void disarm() { record().playerBasePowerLevel = 0; }

    // The dungeon level is chosen before the start. A mode not listed here starts nothing.
    void begin(BossMode mode) {
        BossEvents& bosses = battle().bosses;
        bosses.userSelectDungeonLevel = {{3, 2}};
        if (mode == BossMode::RoundBoss) tap("RoundBoss");
        if (mode == BossMode::GoldDungeon) bosses.startDungeon(Dungeon::Gold);
        if (mode == BossMode::XpDungeon) bosses.startDungeon(Dungeon::Xp);
        if (mode == BossMode::Promotion) bosses.StartPromotionBoss();
        if (mode == BossMode::Ranking) bosses.StartRankBoss();
    }

    // Once the event is over, the usual crowd of 30 must be back on the field.
    void fightToTheEnd() {
        waitUntil([&] { return arena().isBoss == BossMode::None; }, 31);
        EXPECT_EQ(arena().living().size(), 30);
    }

    void win(BossMode mode) {
        begin(mode);
        record().playerBasePowerLevel = BigInt(kOverwhelming);
        fightToTheEnd();
        disarm();
    }

    /// Leaves the ranking boss alone on the field with one skill, and gives the damage of its first cast in rolls.
    BigInt rollsOfOneCast(SkillCode skill, int level) {
        // The level is set before the cast, and the magician's own attacks are stopped before it
        // too, so that the damage counted comes from the skill.
        record().skills[skill].level = level;
        begin(BossMode::Ranking);
        battle().magician.pace.maxAttackCount = 0;
        frames(3);
        battle().skillManager.ExecuteSkill(skill);
        wait(3);
        const BigInt dealt = battle().bosses.nowUserRankingDamage;
        battle().bosses.CancleBossEvent();
        return dealt / arena().damage.DoAttack(true).damage;
    }
};

}  // namespace ew

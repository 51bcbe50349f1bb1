/*
 * Joins the parts of the battle through signals and drives them in fixed steps. Deaths on the
 * arena lead either to the boss events or to income and a new monster, depending on the mode that
 * is running. A promotion comes back from the boss events as a signal, which sets the magician's
 * pace anew.
 */
#include "battle/battle.h"

#include "app/alarm_manager.h"
#include "record/run_state.h"

namespace ew {

Battle::Battle(SceneContext& context)
    : context_(context),
      arena(context.time, context.random, context.record),
      skillManager(arena, context.record, magician, dragon),
      skills(context.time, context.record, [this](SkillCode skill) { skillManager.ExecuteSkill(skill); }),
      routines_(context.time) {
    arena.died.connect([this](const Enemy& enemy) { onDeath(enemy); });
    arena.hit.connect([this](const Enemy& enemy, const Hit& hit) {
        if (enemy.plan.immortal) bosses.UpdateRankValue(hit.damage);
    });
    bosses.promoted.connect([this] { getPromotionInformation(); });
    bosses.started.connect([this](BossMode mode, const std::string&) {
        if (mode == BossMode::Ranking) magician.moveTo({0.2f, 0.2f});
    });
}

void Battle::start() {
    getPromotionInformation();
    spawns.getStage();
    skills.RegisterSkills();
    routines_.start(loop());
}

void Battle::getPromotionInformation() {
    magician.pace = paceOf(context_.record.userPromotion);
}

Routine Battle::loop() {
    while (true) {
        co_await physicsStep();
        context_.time.timeScale = context_.run.gameSpeed;
        // Taken before anything moves, so that drawing has both ends of the step.
        magicianBefore = magician.position();
        dragonBefore = dragon.position();

        // The event's clock goes first: when time runs out, the event has failed before the skills
        // and the magician act in this step.
        bosses.step();
        skills.step();
        magician.step();
        // Enemies that died since the last sweep go before the others step. One that dies further
        // down stays listed until the next pass.
        std::erase_if(arena.enemies, [](const auto& enemy) { return !enemy->alive(); });
        for (const auto& enemy : arena.enemies) enemy->step();
        arena.physics.step();
    }
}

void Battle::onDeath(const Enemy& enemy) {
    // The count falls first, because `onKill` reads it to tell whether the event's last monster is
    // gone.
    --arena.nowMonsterCount;
    if (arena.isBoss != BossMode::None) return bosses.onKill();
    income.pay(enemy);
    spawns.SpawnMonster();
}

void Battle::setGameSpeed(int speed) {
    if (context_.run.gameSpeed != 0) context_.run.gameSpeed = static_cast<float>(speed);
}

void Battle::AutoAttackonoff() {
    autoAttack_ = !autoAttack_;
    context_.alarm.Alarm("설정 변경완료!",
                         autoAttack_ ? "자동공격 모드로 변경되었습니다!" : "수동공격 모드로 변경되었습니다!");
}

}  // namespace ew

/*
 * Plays whole fights through the game, from ordinary rounds and boss events to skills, the
 * joystick and ten-minute runs, and checks the record, the alerts and the arena. A Fight test
 * loads a player, usually starts an event with begin() and lets it end by win(), fightToTheEnd()
 * or a cancel, then compares the record with what it held before. The TenMinutes runs each build
 * their own player in their own folder, so that two whole records can be compared.
 */
#include "battle/battle.h"

#include <fmt/core.h>

#include <ranges>

#include "battle/view/enemy_view.h"
#include "game/fight.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

using testing::Contains;

TEST_F(Fight, TheMagicianIsDrawnBesideTheBossSheStandsInAndFacesIt) {
    startWith();
    begin(BossMode::Ranking);
    wait(2);
    texts();
    const Rig& figure = *scene().field.CharacterAnimation;
    const Enemy& boss = *arena().living().front();
    // In the arena the two share one spot, less than 1 apart, while the figure is drawn over 200
    // to one side. To the right of the boss, with a gap above 0, it is mirrored.
    ASSERT_LT((battle().magician.position() - boss.position()).length(), 1);
    const float gap = figure.position.x - boss.view->position.x;
    EXPECT_GT(std::abs(gap), 200);
    EXPECT_EQ(figure.mirrored, gap > 0);
}

TEST_F(Fight, ANewPlayerWhoTouchesNothingKillsWithinTenSeconds) {
    registerPlayer();
    load();
    waitUntil([&] { return kills(record()) > 0; }, 10);
    // The totals are derived from the number of kills, which may vary: three kills would make
    // 10,800 coins, and 16 XP with the 10 of the start.
    EXPECT_EQ(record().usercoin, 3600 * kills(record()));
    EXPECT_EQ(record().userXP, 10 + 2 * kills(record()));
    EXPECT_EQ(record().monsterCounts[MonsterKind::Slime], kills(record()));
    EXPECT_TRUE(shows("[COIN] 3600 획득!"));
    EXPECT_TRUE(shows("[XP] 2 획득!"));
    EXPECT_EQ(arena().living().size(), 30);
}

TEST_F(Fight, EveryRoundPlacesItsMonstersAndGoesOnYieldingKillsInsideTheWalls) {
    startWith({{"playerBasePowerLevel", kOverwhelming}});
    tap("setGameSpeed5x");
    for (Map round = 1; round <= kLastRound; ++round) {
        SCOPED_TRACE(round);
        battle().spawns.DestroyAllMonster();
        battle().spawns.changeMap(round);
        const RoundPlan plan = planOf(round);
        const std::vector<Handle<Enemy>> placed = arena().living();
        ASSERT_EQ(placed.size(), 30);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // Places alternate between the plan's two variants: 0, 2 and 4 take the first, 1, 3
            // and 5 the second. The list must therefore still be in the order of placing.
            const MonsterVariant variant = i % 2 == 0 ? plan.first : plan.second;
            ASSERT_EQ(placed[i]->plan.look, lookOf(variant));
            ASSERT_EQ(placed[i]->hp, hitPointsOf(game().tables, round, variant, false));
        }

        // The counter is not reset between rounds, so only its rise counts: five more within 6
        // seconds.
        const int counted = record().monsterCounts[kindOf(plan.boss)];
        waitUntil([&] { return record().monsterCounts[kindOf(plan.boss)] >= counted + 5; }, 6);
        for (const Handle<Enemy>& enemy : arena().living()) ASSERT_TRUE(kField.contains(enemy->position()));
    }
    EXPECT_EQ(record().bestmap, kLastRound);
    tap("RoundBoss");
    EXPECT_THAT(alerts(), Contains(Alert{"알림!", "최고 스테이지에 도달했습니다. 다음 업데이트를 기대해주세요!"}));
}

TEST_F(Fight, TheRoundBossOpensTheNextRoundAndPaysOnlyTheFirstArrival) {
    startWith({{"nowmap", "Forest1Round2"}, {"bestmap", "Forest1Round2"}});
    disarm();
    begin(BossMode::RoundBoss);
    EXPECT_EQ(arena().living().at(0)->hp, game().tables.variants[MonsterVariant::SlimeSub] * 200);
    EXPECT_TRUE(shows("2라운드 보스") && shows("단단한 "));
    EXPECT_FALSE(canTap("OpenStageChangePopUp"));

    const PlayerRecord before = record();
    // The event begun above is still running, so the start that win() tries is refused with the
    // alert below, and the first event is the one won.
    win(BossMode::RoundBoss);
    EXPECT_THAT(alerts(), Contains(Alert{"알림!", "보스 이벤트가 이미 실행중입니다."}));
    EXPECT_EQ(record().nowmap, 3);
    EXPECT_EQ(record().userRuby, 1500);
    EXPECT_EQ(record().usercoin, before.usercoin + 300'000'000);
    EXPECT_EQ(kills(record()), kills(before));
    EXPECT_EQ(record().questTDNow[QuestKey::RoundBoss], 1);

    wait(0.2);
    tap("RewardPopUp::Close");
    // The first win has already opened round 3, so beating this boss again moves on but adds no
    // ruby: 1,500 stays.
    battle().spawns.changeMap(2);
    win(BossMode::RoundBoss);
    EXPECT_THAT(alerts(), Contains(Alert{"알림!", "라운드 보스 처치 완료! 다음 라운드로 이동했습니다"}));
    EXPECT_EQ(record().userRuby, 1500);
}

TEST_F(Fight, DungeonsPayTheLevelTheyStartedWithAndAPromotionQuickensTheDragon) {
    startWith();
    disarm();
    const PlayerRecord before = record();
    begin(BossMode::GoldDungeon);
    EXPECT_TRUE(shows("남은 시간 : 30초\r\n 남은 몬스터 : 3"));
    // Changing the chosen level during the fight must not matter: the run still counts as level 3
    // and not as 9.
    battle().bosses.userSelectDungeonLevel[Dungeon::Gold] = 9;
    record().playerBasePowerLevel = BigInt(kOverwhelming);
    fightToTheEnd();
    EXPECT_EQ(record().usercoin, before.usercoin + before.userLevel * 30'000'000);
    EXPECT_EQ(record().dungeons[Dungeon::Gold].bestLevel, 3);

    win(BossMode::XpDungeon);
    EXPECT_EQ(record().userXP, before.userXP + before.userLevel * 20);
    EXPECT_THAT(alerts(), Contains(Alert{"알림!", "경험치 2레벨 던전보스 처치 완료!\r\n보상을 획득했습니다."}));

    const BigInt coins = record().usercoin;
    win(BossMode::Promotion);
    EXPECT_THAT(alerts(), Contains(Alert{"승급완료!", "축하합니다. 실버 등급 승급에 성공했습니다."}));
    EXPECT_EQ(record().userPromotion, 2);
    EXPECT_EQ(record().userRuby, 10'000);
    EXPECT_EQ(record().usercoin, coins + 360'000);
    EXPECT_EQ(battle().magician.pace.maxAttackCount, 4);
}

TEST_F(Fight, AnEventThatTimesOutOrIsCancelledPaysNothingAndOnlyCancellingReturnsATicket) {
    const std::pair<BossMode, std::string> events[] = {
        {BossMode::RoundBoss, "라운드 보스 처치 실패! 기존 라운드로 이동합니다."},
        {BossMode::GoldDungeon, "골드 3레벨 던전보스 처치 실패"},
        {BossMode::XpDungeon, "경험치 2레벨 던전보스 처치 실패"},
        {BossMode::Promotion, "승급 실패! 기존 라운드로 이동합니다."}};
    startWith();
    disarm();
    for (const auto& [mode, text] : events) {
        for (const bool cancelled : {false, true}) {
            SCOPED_TRACE(text);
            PlayerRecord expected = record();
            begin(mode);
            // Half a second before the 30-second limit the event must still be running; then it is
            // cancelled or left to time out.
            wait(29.5);
            ASSERT_EQ(arena().isBoss, mode);
            if (cancelled) tap("CancleBossEvent");
            fightToTheEnd();
            EXPECT_THAT(alerts(), Contains(Alert{"알림!", text}));

            // These fields may move during any fight, so they are taken over from the result.
            // Everything else must equal the snapshot from before begin().
            expected.questTDNow = record().questTDNow;
            expected.questRPNow = record().questRPNow;
            expected.userRankingofXP = record().userRankingofXP;
            // begin() spends no ticket here, so a timed-out run leaves the number as it was and a
            // returned ticket shows as one more. The bool adds 1 or 0.
            expected.dungeons[Dungeon::Gold].tickets += cancelled && mode == BossMode::GoldDungeon;
            expected.dungeons[Dungeon::Xp].tickets += cancelled && mode == BossMode::XpDungeon;
            EXPECT_TRUE(record() == expected);
        }
    }
}

TEST_F(Fight, TheRankingBossNeverDiesAndIsScoredHoweverTheRunEnds) {
    startWith({{"playerBasePowerLevel", "100000000"}});
    begin(BossMode::Ranking);
    const int tickets = record().dungeons[Dungeon::Gold].tickets;
    begin(BossMode::GoldDungeon);
    // The ranking run is still on, so the dungeon is refused and its ticket comes back at once.
    EXPECT_EQ(record().dungeons[Dungeon::Gold].tickets, tickets + 1);
    wait(10);
    tap("CancleBossEvent");
    const BigInt cancelled = record().userRankingBestScore;
    EXPECT_GT(cancelled, 1'000'000);

    disarm();
    closePopUps();
    record().playerBasePowerLevel = 100'000'000;
    begin(BossMode::Ranking);
    fightToTheEnd();
    // The full run must yield more than twice the score of the one cut off after 10 seconds, so
    // the earlier best cannot satisfy this by itself.
    EXPECT_GT(record().userRankingBestScore, cancelled * 2);
}

TEST_F(Fight, AClearedMonsterTakesNoHitAndCannotWinTheEventThatClearedIt) {
    startWith({{"playerBasePowerLevel", kOverwhelming}});
    const Handle<Enemy> handle = arena().living().at(0);
    Enemy& cleared = *handle;
    battle().bosses.RoundBoss();
    EXPECT_FALSE(handle);
    // The handle is empty once the event has cleared the field, yet the reference still reaches
    // the old object, like a hit already under way. That hit must neither end the event nor lower
    // the count of 1, the boss.
    cleared.attacked(arena().damage.DoAttack(true));
    EXPECT_EQ(arena().isBoss, BossMode::RoundBoss);
    EXPECT_EQ(arena().nowMonsterCount, 1);
}

TEST_F(Fight, AVanishedMonsterLeavesTheOthersInTheDragonsRange) {
    startWith();
    disarm();
    record().skills[SkillCode::skillTeleport].level = 10;
    waitUntil([&] { return battle().dragon.isAttack; });
    wait(0.5);
    battle().skillManager.ExecuteSkill(SkillCode::skillTeleport);
    wait(0.1);
    const std::size_t inRange = arena().attacknowlist.size();
    ASSERT_GE(inRange, 10);
    arena().attacknowlist.front()->remove();
    wait(1);
    // Removing one of at least ten may cost the list that one entry only, so nine must still be
    // there a second later.
    EXPECT_GE(arena().attacknowlist.size(), 9);
}

TEST_F(Fight, EachSkillHitsAsOftenAndAsHardAsItsLevelSays) {
    startWith({{"playerBasePowerLevel", "1000"}});
    EXPECT_EQ(rollsOfOneCast(SkillCode::skillTeleport, 30), 0);
    EXPECT_EQ(rollsOfOneCast(SkillCode::skillTeleport, 40), 4);
    EXPECT_EQ(rollsOfOneCast(SkillCode::skillRounded, 45), 45);
    // The yield does not grow evenly with the level: slash gives 2 per level at 10, but 500 at
    // level 50, which is 10 per level.
    EXPECT_EQ(rollsOfOneCast(SkillCode::skillSlash, 10), 20);
    EXPECT_EQ(rollsOfOneCast(SkillCode::skillSlash, 50), 5 * 100);
    EXPECT_EQ(rollsOfOneCast(SkillCode::skillFireball, 21), 3 * 21);
}

TEST_F(Fight, FireWallsHurtAMonsterTwiceASecondHoweverManyItStandsIn) {
    startWith({{"Skills/skillFirewallLevel", 50}});
    begin(BossMode::Ranking);
    battle().magician.pace.maxAttackCount = 0;
    for (int casts = 0; casts < 40; ++casts) battle().skillManager.ExecuteSkill(SkillCode::skillFirewall);
    wait(12);
    // Twenty hits at two a second are ten seconds of fire, within the 12 waited, and each is worth
    // one roll times the level of 50. The forty casts must not multiply that.
    EXPECT_EQ(battle().bosses.nowUserRankingDamage, arena().damage.DoAttack(true).damage * 50 * 20);
}

TEST_F(Fight, TheJoystickTurnsTheAutomaticAttackOffAndCannotPushTheMagicianOffTheField) {
    startWith();
    tap("Joystick::OnPointerDown");
    tap("Joystick::OnPointerDown");
    // The first touch switches to manual attack; the second finds it switched already and stays
    // silent.
    EXPECT_EQ(std::ranges::count(alerts(), Alert{"설정 변경완료!", "수동공격 모드로 변경되었습니다!"}), 1);
    battle().magician.stick = {1, 1};
    wait(20);
    EXPECT_TRUE(kField.contains(battle().magician.position()));
    // The check above would also hold had she never moved, so x must come within 1 of the right
    // wall.
    EXPECT_GT(battle().magician.position().x, kField.right() - 1);
}

struct TenMinutes : testing::Test, PlayGround {
    /// The record after ten game minutes of a player whose monsters take a few hits.
    PlayerRecord play(int speed, bool powerSave, std::uint64_t seed = 1) {
        // Declared before the player, the folder is destroyed after it. Each call gets a new one,
        // so no run sees what another has stored.
        const TempFolder world;
        Player player(world.path());
        player.options.seed = seed;
        player.startWith(withAllSkills({{"UserPromote", 3}, {"xp", "999999999999999999"}}, 12));
        player.game().tables.variants[MonsterVariant::Slime] =
            player.scene().battle.arena.damage.DoAttack(true).damage * 3;
        player.tap(fmt::format("setGameSpeed{}x", speed));
        if (powerSave) player.tap("OpenOfflineModePopUp");
        // The wait shrinks with the speed: 600 seconds at 1, 120 at 5.
        player.wait(600.0 / speed);
        return player.record();
    }
};

TEST_F(TenMinutes, GiveTheSameKillsAtEverySpeedAndFrameRate) {
    const int plain = kills(play(1, false));
    EXPECT_GT(plain, 1000);
    // A tenth either way is accepted: with 1,200 kills at normal speed, 1,080 to 1,320 pass.
    EXPECT_NEAR(kills(play(5, false)), plain, plain * 0.1);
    EXPECT_NEAR(kills(play(5, true)), plain, plain * 0.1);
}

TEST_F(TenMinutes, EndInTheSameRecordForTheSameSeed) {
    const PlayerRecord first = play(5, false);
    EXPECT_TRUE(first == play(5, false));
    // Another seed must change the record, otherwise the equality above would prove little.
    EXPECT_FALSE(first == play(5, false, 2));
}

}  // namespace
}  // namespace ew

/*
 * Runs the timed boss events on top of the ordinary rounds. A start goes through `begin`, which
 * sets the arena's mode, clears the field and places the event's monsters. From then on `step`
 * counts the time down to `fail`, while `onKill` waits for the last monster and then hands out
 * that mode's reward. Both ends take the mode out through `leave` and finish by entering the
 * current round, which a won round boss has just raised.
 */
#include "battle/boss_events.h"

#include "app/alarm_manager.h"
#include "app/music_manager.h"
#include "app/reward_pop_up.h"
#include "battle/income.h"
#include "platform/engine/log.h"

namespace ew {
namespace {

constexpr float kBossSeconds = 30;
constexpr EnumArray<Dungeon, std::string_view> kDungeonWords{{"골드", "경험치"}};
constexpr EnumArray<Dungeon, BossMode> kDungeonModes{{BossMode::GoldDungeon, BossMode::XpDungeon}};

// Empty for `None` and for the events that are not dungeons, so callers use it both as a test and
// as a lookup.
std::optional<Dungeon> dungeonOf(BossMode mode) {
    for (const Dungeon dungeon : allOf<Dungeon>) {
        if (kDungeonModes[dungeon] == mode) return dungeon;
    }
    return std::nullopt;
}

/// The promotions spell the tiers their own way.
std::string promotionName(int tier) {
    if (tier == 4) return "플래티넘";
    if (tier == 5) return "다이아몬드";
    return replaceAll(tierOf(tier).name, " ", "");
}

// Takes the tier being fought for, not the one held. The spacing varies with it: 4 gives "플래티넘등급
// 승급전", 5 gives "다이아몬드 등급 승급전", and above 6 the word for grade is left out.
std::string promotionLabel(int next) {
    return fmt::format("{}{} 승급전", promotionName(next), next <= 4 ? "등급" : next <= 6 ? " 등급" : "");
}

}  // namespace

BossEvents::BossEvents(SceneContext& context, Arena& arena, SpawnManager& spawns, EquippedSkills& skills,
                       KillRewards& income)
    : context_(context), arena_(arena), spawns_(spawns), skills_(skills), income_(income) {}

std::string BossEvents::userRoundTxt() const {
    const PlayerRecord& record = context_.record;
    if (const auto dungeon = dungeonOf(arena_.isBoss)) return fmt::format("{} 던전", kDungeonWords[*dungeon]);
    if (arena_.isBoss == BossMode::Ranking) return "랭킹전";
    // At the last tier there is no next one to name, so the label falls through to the plain
    // round.
    if (const int tier = clampedTier(record.userPromotion); arena_.isBoss == BossMode::Promotion && tier < kLastTier) {
        return promotionLabel(tier + 1);
    }
    return fmt::format("{}라운드{}", record.nowmap, arena_.isBoss == BossMode::RoundBoss ? " 보스" : "");
}

bool BossEvents::refusedAsBusy() {
    if (arena_.isBoss == BossMode::None) return false;
    context_.alarm.Alarm("알림!", "보스 이벤트가 이미 실행중입니다.");
    return true;
}

void BossEvents::begin(BossMode mode, float seconds, int monsters, const std::string& banner) {
    // The mode is set before the field is cleared and filled, so the new monsters are spawned with
    // the event already running.
    arena_.isBoss = mode;
    bossTimer = duration = seconds;
    skills_.ResetAllSkillCooldowns();
    spawns_.DestroyAllMonster();
    for (int i = 0; i < monsters; ++i) spawns_.SpawnMonster();
    context_.music.MusicStart("roundboss");
    started(mode, banner);
}

// Returns the mode that was running, since the callers still need it to choose the outcome after
// the arena is back to `None`.
BossMode BossEvents::leave() {
    skills_.ResetAllSkillCooldowns();
    return std::exchange(arena_.isBoss, BossMode::None);
}

void BossEvents::RoundBoss() {
    // Winning raises the round by one, so the last round has no boss to offer.
    if (context_.record.nowmap >= kLastRound) {
        return context_.alarm.Alarm("알림!", "최고 스테이지에 도달했습니다. 다음 업데이트를 기대해주세요!");
    }
    if (refusedAsBusy()) return;
    begin(BossMode::RoundBoss, kBossSeconds, 1, "라운드 보스 출현");
    // The quest counts the attempt: it is credited at the start, whether the boss falls or not.
    countQuest(context_.record, QuestKey::RoundBoss);
}

void BossEvents::startDungeon(Dungeon dungeon) {
    if (refusedAsBusy()) return addSaturating(context_.record.dungeons[dungeon].tickets, 1);
    // Copied for the whole run, because the hub's choice may change before `EndDungeon` or `fail`
    // reads the level.
    const int level = spawns_.dungeonLevel = userSelectDungeonLevel[dungeon];
    const std::string_view word = kDungeonWords[dungeon];
    context_.alarm.Alarm("알림!", fmt::format("{} 던전 보스 등장! 1분안에 모두 처치를 완료하세요", word));
    // The level is also the number of monsters: level 3 places three, and all must fall before the
    // time given by the relic is up.
    begin(kDungeonModes[dungeon], relicEffect(context_.record, RelicCode::relicsDungeonDuration), level,
          fmt::format("{}레벨 {} 던전 보스 출현!", level, word));
}

void BossEvents::StartPromotionBoss() {
    if (!refusedAsBusy()) begin(BossMode::Promotion, kBossSeconds, 1, "승급전 보스 출현!");
}

void BossEvents::StartRankBoss() {
    if (refusedAsBusy()) return;
    // Cleared only once the start is accepted, so a refused one leaves the running score alone,
    // and before `begin`, so the first hit already counts.
    nowUserRankingDamage = 0;
    begin(BossMode::Ranking, kBossSeconds, 1, "랭킹전 보스 출현!");
    countQuest(context_.record, QuestKey::Ranking);
}

void BossEvents::step() {
    if (arena_.isBoss == BossMode::None) return;
    bossTimer -= Scheduler::kFixedStep;
    if (bossTimer <= 0) fail();
}

void BossEvents::CancleBossEvent() {
    // The ticket goes back before `fail`, which clears the mode that names the dungeon. A run that
    // times out reaches `fail` directly and gets no ticket back.
    if (const auto dungeon = dungeonOf(arena_.isBoss)) addSaturating(context_.record.dungeons[*dungeon].tickets, 1);
    if (arena_.isBoss != BossMode::None) fail();
}

void BossEvents::fail() {
    AlarmManager& alarm = context_.alarm;
    // The mode is already `None` when the field is cleared and when listeners hear that the
    // ranking run is over.
    const BossMode mode = leave();
    spawns_.DestroyAllMonster();
    if (const auto dungeon = dungeonOf(mode)) {
        alarm.Alarm("알림!",
                    fmt::format("{} {}레벨 던전보스 처치 실패", kDungeonWords[*dungeon], spawns_.dungeonLevel));
    }
    if (mode == BossMode::RoundBoss) alarm.Alarm("알림!", "라운드 보스 처치 실패! 기존 라운드로 이동합니다.");
    if (mode == BossMode::Promotion) alarm.Alarm("알림!", "승급 실패! 기존 라운드로 이동합니다.");
    if (mode == BossMode::Ranking) rankBossFinished();
    spawns_.getStage();
}

void BossEvents::onKill() {
    // The caller has already taken this death off the count. In a dungeon of three monsters the
    // first two kills return here with 2 and 1 left.
    if (arena_.nowMonsterCount > 0) return;
    const BossMode mode = leave();
    if (const auto dungeon = dungeonOf(mode)) EndDungeon(*dungeon);
    if (mode == BossMode::RoundBoss) EndRoundBoss();
    if (mode == BossMode::Promotion) EndPromotionBoss();
    spawns_.getStage();
}

void BossEvents::EndRoundBoss() {
    PlayerRecord& record = context_.record;
    const Map reached = ++record.nowmap;
    log::debug("이동한현재맵 : {}", mapName(reached));
    log::debug("최고맵 : {}", mapName(record.bestmap));
    // Only a round above the best one pays. With a best of 9, going from 7 to 8 gives just the
    // message; with a best of 7 it gives the first-visit reward.
    if (reached <= record.bestmap)
        return context_.alarm.Alarm("알림!", "라운드 보스 처치 완료! 다음 라운드로 이동했습니다");
    // Reaching round 8 pays 4,000 ruby and 800,000,000 coin. The coin is multiplied as a `BigInt`
    // because from round 22 on the product exceeds a 32-bit int.
    context_.alarm.Alarm("보상 획득!", "라운드 최초 도달 보상을 받았습니다.");
    context_.rewards.GiveReward(
        {rewardCode(Currency::ruby, reached * 500), rewardCode(Currency::coin, BigInt(reached) * 100'000'000)});
}

void BossEvents::EndDungeon(Dungeon dungeon) {
    const int level = spawns_.dungeonLevel;
    std::vector<RewardCode> codes;
    // A level past the last one leaves the list empty and the best level as it was.
    if (level <= kDungeonLevels) {
        const Reward reward = dungeonReward(context_.record, dungeon, level);
        codes.push_back(rewardCode(reward.kind, reward.amount));
        int& best = context_.record.dungeons[dungeon].bestLevel;
        // Replaying a lower level must not reduce the record: level 3 after a best of 7 keeps 7.
        best = std::max(best, level);
    }
    context_.rewards.GiveReward(codes);
    context_.alarm.Alarm(
        "알림!", fmt::format("{} {}레벨 던전보스 처치 완료!\r\n보상을 획득했습니다.", kDungeonWords[dungeon], level));
}

void BossEvents::EndPromotionBoss() {
    int& tier = context_.record.userPromotion;
    // Stored through the reference before `promoted` is sent, because the battle answers that
    // signal by reading the tier from the record.
    tier = clampedTier(tier) + 1;
    promoted();
    if (tier > kLastTier) return context_.rewards.GiveReward({});
    context_.alarm.Alarm("승급완료!", fmt::format("축하합니다. {} 등급 승급에 성공했습니다.", promotionName(tier)));
    // The payment follows the new tier: rising from 3 to 4 earns 300,000 coin and 30,000 ruby.
    income_.Earn(Currency::coin, (tier - 1) * 100'000);
    context_.rewards.GiveReward({rewardCode(Currency::ruby, (tier - 1) * 10'000)});
}

}  // namespace ew

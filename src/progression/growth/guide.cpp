/*
 * Leads the player through a fixed chain of missions, one at a time. The chain is unfolded at
 * compile time into one entry a step, and the record keeps only the number of the current step.
 * `guideMission` describes that step with the player's progress, and `claimGuideMission` moves on
 * by one once it is met. Progress is read from the record's ordinary fields, so a mission can be
 * met before its turn comes.
 */
#include "progression/growth/guide.h"

#include <fmt/core.h>

namespace ew {
namespace {

enum class Goal { Power, Level, Score, GoldDungeon, XpDungeon, Skills, Tier, Round, GachaLevel, Relics };
using enum Goal;

// One step of the chain. A `target` of 0 marks an unfilled entry, which the check below the table
// relies on.
struct Mission {
    Goal goal = Power;
    int target = 0;
    std::size_t subject = 0;  ///< Which skill or relic.
};

// `subject` indexes this list, so its order is the order in which the skill missions come up.
constexpr std::array kSkillOrder{SkillCode::skillFireball, SkillCode::skillSlash, SkillCode::skillTeleport,
                                 SkillCode::skillRounded, SkillCode::skillFirewall};

/// `Skills` stands for five missions, one a skill, and `Relics` for six.
// clang-format off
constexpr Mission kChain[]{
    {Power, 10}, {Level, 5}, {Score, 10'000}, {Power, 50}, {Level, 10}, {GoldDungeon, 1}, {XpDungeon, 1}, {Level, 20},
    {Score, 50'000}, {Skills, 1},
    {Level, 30}, {Score, 100'000}, {GoldDungeon, 2}, {XpDungeon, 2}, {Power, 100}, {Tier, 2}, {Round, 5}, {Level, 40},
    {Score, 200'000}, {GachaLevel, 2}, {Skills, 2},
    {Score, 500'000}, {Level, 50}, {Power, 150}, {GoldDungeon, 3}, {XpDungeon, 3}, {Round, 10}, {Skills, 3},
    {Score, 1'000'000}, {Level, 60}, {Round, 15}, {Power, 200}, {Skills, 4},
    {Level, 70}, {Score, 2'000'000}, {GoldDungeon, 4}, {XpDungeon, 4}, {Power, 300}, {Skills, 5},
    {Round, 20}, {Score, 5'000'000}, {Relics, 10}, {Score, 10'000'000}, {Level, 80}, {Skills, 6},
    {Score, 25'000'000}, {Round, 25}, {Power, 400}, {Relics, 20}, {Score, 50'000'000}, {GoldDungeon, 5}, {XpDungeon, 5},
    {Round, 30}, {Skills, 7},
    {Score, 100'000'000}, {Relics, 30}, {Tier, 3},
};
// clang-format on

constexpr auto kMissions = [] {
    // Unfolds the chain: the first nine links fill steps 1 to 9, {Skills, 1} fills 10 to 14, and
    // {Level, 30} is step 15. A change in the middle shifts the steps after it, and with them what
    // a stored step number means.
    std::array<Mission, kGuideSteps> missions{};
    std::size_t step = 0;
    for (const Mission& link : kChain) {
        const std::size_t subjects = link.goal == Skills   ? kSkillOrder.size()
                                     : link.goal == Relics ? countOf<RelicCode>
                                                           : 1;
        // A chain that is too long fails to compile, as `at` throws in a constant expression.
        for (std::size_t subject = 0; subject < subjects; ++subject)
            missions.at(step++) = {link.goal, link.target, subject};
    }
    return missions;
}();
// Missing links would leave the tail at its default target of 0.
static_assert(kMissions.back().target != 0, "the chain is too short");

// Gives the text, the player's present value and the target, in that order.
GuideMissionStep describe(const Mission& mission, const PlayerRecord& record) {
    const int n = mission.target;
    switch (mission.goal) {
        case Power: return {fmt::format("기본 공격력 {}레벨에 도달하세요", n), record.playerBasePowerLevel, n};
        case Level: return {fmt::format("플레이어 레벨 {}을 달성하세요", n), record.userLevel, n};
        case Score:
            return {fmt::format("랭킹전 최고점수 {}점을 달성하세요.", GetText(n)), record.userRankingBestScore, n};
        case GoldDungeon:
            return {fmt::format("골드던전 Lv.{}을 클리어하세요.", n), record.dungeons[Dungeon::Gold].bestLevel, n};
        case XpDungeon:
            return {fmt::format("경험치 던전 Lv.{}을 클리어하세요.", n), record.dungeons[Dungeon::Xp].bestLevel, n};
        case Tier: return {fmt::format("{} 등급에 도달하세요.", tierOf(n).name), clampedTier(record.userPromotion), n};
        case Round: return {fmt::format("{}라운드에 도달하세요.", n), record.bestmap, n};
        case GachaLevel: return {fmt::format("뽑기레벨 {}에 달성하세요.", n), record.userWeaponGachaLevel, n};
        case Skills: {
            const SkillCode skill = kSkillOrder[mission.subject];
            return {fmt::format("{} 스킬레벨 Lv.{}에 도달하세요.", kSkillNames[skill], n), record.skills[skill].level,
                    n};
        }
        // Relics are handled after the switch, so that every path ends in a return.
        case Relics: break;
    }
    const RelicCode relic = allOf<RelicCode>[mission.subject];
    return {fmt::format("{} 유물레벨 {}에 달성하세요.", kRelicNames[relic], n), record.relics[relic].level, n};
}

}  // namespace

std::optional<GuideMissionStep> guideMission(const PlayerRecord& record) {
    const int step = record.userGuideMissionLevel;
    // Stored steps count from 1 and the table from 0. A number past the end means that the chain
    // is finished.
    if (step < 1 || step > kGuideSteps) return std::nullopt;
    return describe(kMissions[step - 1], record);
}

std::optional<RewardCode> claimGuideMission(PlayerRecord& record) {
    const std::optional<GuideMissionStep> mission = guideMission(record);
    if (!mission || !mission->met()) return std::nullopt;
    // Moving on is what stops a second claim of the same step. The caller has to grant the code
    // that is returned.
    ++record.userGuideMissionLevel;
    return rewardCode(Currency::ruby, kGuideRuby);
}

}  // namespace ew

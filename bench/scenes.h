#pragma once

// What the cases share: the clocks they read, and the records they play.

#include <fmt/core.h>

#include <ctime>

#include "support/play.h"

namespace ew {

/// Processor time, which other work on the machine does not add to as it does to the time on the wall.
inline double cpuSeconds(clockid_t whose = CLOCK_THREAD_CPUTIME_ID) {
    timespec now{};
    clock_gettime(whose, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
double cpuSecondsOf(Work&& work) {
    const double start = cpuSeconds();
    work();
    return cpuSeconds() - start;
}

inline int killsOf(const PlayerRecord& record) {
    return record.questRPNow[QuestKey::ElimMonster];
}

/// The heaviest battle there is: the last tier and round, five skills at the top level, and every hit a kill.
inline RecordKeys massacre() {
    RecordKeys keys{{"UserPromote", kLastTier},
                    {"nowmap", mapName(kLastRound)},
                    {"bestmap", mapName(kLastRound)},
                    {"playerBasePowerLevel", "1" + std::string(50, '0')},
                    {"player2XCriticalPercent", 100},
                    {"Skills/SkillEquip", "skillTeleport/skillRounded/skillSlash/skillFireball/skillFirewall"}};
    for (const std::string_view skill : namesOf<SkillCode>) {
        keys.emplace_back(fmt::format("Skills/{}Level", skill), MaxSkillCount);
    }
    for (const std::string_view weapon : namesOf<WeaponCode>) {
        keys.emplace_back(fmt::format("equipment/{}/UNLOCKED", weapon), "1");
    }
    return keys;
}

}  // namespace ew

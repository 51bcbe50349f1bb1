#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "record/catalogue.h"

namespace ew {

/// A round, 1 to 258: seven places, walked twice.
using Map = int;

inline constexpr Map kRoundsPerLap = 129;
inline constexpr Map kLastRound = 2 * kRoundsPerLap;

struct Place {
    std::string_view roundPrefix;
    std::string_view secondLapKey;  ///< Of its rounds' hit points in the second lap.
    std::string_view label;
    int rounds;
    MonsterVariant firstVariant;
};

inline constexpr std::array<Place, 7> kPlaces{{
    {"Forest1", "sam1Forest", "숲", 15, MonsterVariant::Slime},
    {"Curseforest1", "sam1Curseforest", "저주받은 숲", 15, MonsterVariant::Fairy},
    {"Crystalcave1", "sam1Crystalcave", "수정동굴", 15, MonsterVariant::GwangBok},
    {"Historicalsite1", "sam1Historicalsite", "유적지", 15, MonsterVariant::Mimik},
    {"Temple1", "sam1Temple", "신전", 15, MonsterVariant::HolyGrail},
    {"DragonNest", "sam1DragonNest", "용의 둥지", 25, MonsterVariant::GreenLizard},
    {"SnowMountain", "sam1SnowMountain", "설산", 29, MonsterVariant::V1Rabbit},
}};

/// One walk through one place: stage 0 to 13.
struct MapStage {
    int index;
    Map firstRound;

    const Place& place() const { return kPlaces[index % kPlaces.size()]; }
    /// 1 to 7: names the place's pictures and music.
    int placeNumber() const { return index % static_cast<int>(kPlaces.size()) + 1; }
    bool secondLap() const { return firstRound > kRoundsPerLap; }
    Map lastRound() const { return firstRound + place().rounds - 1; }
    std::string label() const;
};

inline constexpr auto kStages = [] {
    std::array<MapStage, 2 * kPlaces.size()> stages{};
    Map round = 1;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        stages[i] = {static_cast<int>(i), round};
        round += kPlaces[i % kPlaces.size()].rounds;
    }
    return stages;
}();

const MapStage& stageOf(Map round);
/// As it is stored: "Forest1Round1".
std::string mapName(Map round);
std::optional<Map> parseMap(std::string_view name);

}  // namespace ew

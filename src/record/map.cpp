/*
 * Finds the stage of a round and converts rounds to stored names and back.
 */
#include "record/map.h"

#include <fmt/core.h>

namespace ew {

std::string MapStage::label() const {
    return fmt::format("{}{}", secondLap() ? "윤회1층 " : "", place().label);
}

const MapStage& stageOf(Map round) {
    // The stages ascend, so the first that ends at or after the round holds it; a round past the
    // end gets the last stage.
    for (const MapStage& stage : kStages) {
        if (round <= stage.lastRound()) return stage;
    }
    return kStages.back();
}

std::string mapName(Map round) {
    // Round 131 is the second of the stage starting at 130: "sam1_Forest1Round2".
    const MapStage& stage = stageOf(round);
    return fmt::format("{}{}Round{}", stage.secondLap() ? "sam1_" : "", stage.place().roundPrefix,
                       round - stage.firstRound + 1);
}

std::optional<Map> parseMap(std::string_view name) {
    // Comparing with built names accepts exactly what mapName writes.
    for (Map round = 1; round <= kLastRound; ++round) {
        if (mapName(round) == name) return round;
    }
    return std::nullopt;
}

}  // namespace ew

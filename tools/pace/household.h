#pragma once

#include "gacha/gacha.h"
#include "game/game_scene.h"
#include "progression/daily/roulette.h"

namespace ew {

/// What a sensible player does between fights: claims what is due and spends it, by the game's own rules.
class Household {
public:
    /// `rubySpent` lasts from day to day.
    Household(GameScene& scene, EnumArray<DrawKind, double>& rubySpent);

    void tend();

private:
    void claim();
    void spinRoulette();
    void sweepSpareTickets();
    void spendRuby();
    void growCollection();
    void growWeapons();
    void spendGold();
    void give(const std::vector<RewardCode>& codes);

    GameScene& scene_;
    SceneContext& context_;
    PlayerRecord& record_;
    EnumArray<DrawKind, double>& rubySpent_;
    Gacha gacha_;
    std::vector<FortuneWheelSector> sectors_ = loadSectors();
};

}  // namespace ew

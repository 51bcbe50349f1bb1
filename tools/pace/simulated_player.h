#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "gacha/gacha.h"
#include "pace/challenge.h"

namespace ew {

class Driver;
class GameScene;

/// Plays the real game in a world of its own, at speed 5, for a while each day, with no gifts from outside.
class SimulatedPlayer {
public:
    /// `folder` is an empty data folder.
    SimulatedPlayer(std::filesystem::path folder, std::uint64_t seed) : folder_(std::move(folder)), seed_(seed) {}

    /// Whether to take a challenge on now, after that many hours of play. By default: when it looks winnable.
    std::function<bool(const Challenge&, const PlayerRecord&, double hours)> dares;
    /// Changes each day's hit points before the first fight.
    std::function<void(BalanceTables&)> adjustTables;

    /// Starts the game on the next day, plays, closes it, and gives the record. Throws when the game does not play on.
    PlayerRecord playDay(double minutes);

    /// The seconds of play after which the boss of round 2 fell.
    std::optional<double> round2Seconds;

private:
    void start(Driver& driver);
    void pickFight(GameScene& scene);

    std::filesystem::path folder_;
    std::uint64_t seed_;
    int day_ = 0;
    double seconds_ = 0;
    double nextRanking_ = 0;
    std::map<Challenge, double> retryAt_;
    EnumArray<DrawKind, double> rubySpent_;
};

}  // namespace ew

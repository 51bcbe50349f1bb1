/*
 * Loads the wheel's weighted sectors, draws one of them, and turns its prize code into a reward
 * credited to the balances. Paying for a turn is separate from the draw and the payout, so the
 * caller puts these steps in order. Nothing is kept here between calls: the clovers and the day's
 * turns stand in the player's record.
 */
#include "progression/daily/roulette.h"

#include <fmt/core.h>

#include <stdexcept>

#include "platform/engine/install.h"
#include "platform/engine/random.h"

namespace ew {

std::vector<FortuneWheelSector> loadSectors() {
    std::vector<FortuneWheelSector> sectors;
    for (const std::string& line : split(readAsset("data/roulette.txt"), "\n")) {
        if (line.empty() || line.starts_with('#')) continue;
        const std::vector<std::string> words = split(line, " ");
        // The first word is the prize code and the last is the weight; words between them are
        // ignored.
        const std::optional<int> prize = parseInt(words.front());
        const std::optional<int> weight = parseInt(words.back());
        if (!prize || !weight || *weight < 0) throw std::runtime_error("not a sector of the roulette: " + line);
        sectors.push_back({*prize, *weight});
    }
    if (sectors.empty()) throw std::runtime_error("the roulette has no sectors");
    return sectors;
}

std::optional<Reward> wheelPrize(int awardCoins, int userLevel) {
    switch (awardCoins) {
        case 1: return Reward{Currency::cointicket, 1};
        case 2: return Reward{Currency::xpticket, 1};
        case 5: return Reward{Currency::upgradeStone, 5};
        case 500: return Reward{Currency::ruby, 500};
        // Widened before the multiplication: level 430 already gives 2,150,000,000, more than a
        // 32-bit int holds.
        case 99: return Reward{Currency::coin, BigInt(userLevel) * 5'000'000};
        default: return std::nullopt;
    }
}

Granted payWheelPrize(Balances& balances, int awardCoins) {
    const std::optional<Reward> prize = wheelPrize(awardCoins, balances.record().userLevel);
    if (!prize) return {};
    return grant(balances, {rewardCode(prize->kind, prize->amount)});
}

std::size_t drawSector(std::span<const FortuneWheelSector> sectors, Random& random) {
    int total = 0;
    for (const FortuneWheelSector& sector : sectors) total += sector.Probability;
    int roll = random.range(1, total);
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        // With weights 10, 20 and 30, a roll of 25 falls to 15, then to -5, and picks index 1. A
        // weight of 0 is never picked, as the roll is still above 0 there.
        roll -= sectors[i].Probability;
        if (roll <= 0) return i;
    }
    return 0;
}

int sectorAngle(std::size_t sector, std::size_t sectors) {
    // Index 2 of 8 sectors gives 45 * 3 = 135 degrees.
    return static_cast<int>(360 / sectors * (sector + 1));
}

bool turnLeftToday(const PlayerRecord& record) {
    return record.eventTodayCloverCount < kTurnsPerDay;
}

Result<> payForTurn(PlayerRecord& record) {
    // Both checks come before the first change, so a refused turn leaves the record as it was.
    if (record.eventClover < kCloversPerTurn) return Failure{"클로버가 부족합니다."};
    if (!turnLeftToday(record)) return Failure{"오늘의 룰렛 사용횟수를 초과하였습니다."};
    record.eventClover -= kCloversPerTurn;
    ++record.eventTodayCloverCount;
    return Done{};
}

std::string countdownText(DateTime::Ticks left) {
    // With 25 hours left, this keeps one hour and the text is "01:00:00".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left % std::chrono::days{1}).count();
    if (seconds <= 0) return {};
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace ew

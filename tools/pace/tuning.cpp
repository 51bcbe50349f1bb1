#include "pace/tuning.h"

#include <fmt/core.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/rounds.h"
#include "pace/simulated_player.h"

namespace ew {
namespace {

using Kind = Challenge::Kind;

struct Milestone {
    int number;
    double hours;
};

// The intended pace: after how many hours of play, at one a day, each challenge should fall.
constexpr Milestone kRoundPace[] = {{1, 0},  {8, 0.08}, {21, 0.4}, {35, 1},  {50, 2},
                                    {70, 4}, {100, 8},  {128, 13}, {257, 39}};
constexpr Milestone kPromotionPace[] = {{1, 0.15}, {2, 0.6}, {5, 3}, {8, 8}, {11, 15}, {17, 37}};
constexpr Milestone kDungeonPace[] = {{1, 0.05}, {2, 0.3}, {3, 0.8}, {5, 3}, {6, 7}, {7, 13}, {8, 20}, {10, 37}};
constexpr int kSurveyDays = 40;

/// The first monsters fall to a few hits of damage 1, and the next ones get tough no faster than this.
constexpr double kFirstHitPoints = 3;
constexpr double kSteepestRise = 4;
constexpr double kFlattestRise = 1.01;
/// Between two lucky weapons damage grows slowly, and the later the slower. So that no round is a wall, one is tougher
/// than the last by at most this, divided by the hours played.
constexpr double kRiseInFirstHour = 0.95;
/// Real monsters take longer to kill than the survey's, so a real player has a little less damage.
constexpr double kMargin = 0.75;

double dueAfter(const Challenge& challenge) {
    const std::span<const Milestone> pace = challenge.kind == Kind::Round ? std::span<const Milestone>(kRoundPace)
                                            : challenge.kind == Kind::Promotion
                                                ? std::span<const Milestone>(kPromotionPace)
                                                : kDungeonPace;
    const auto next = std::ranges::lower_bound(pace.begin() + 1, pace.end(), challenge.number, {}, &Milestone::number);
    const Milestone& before = next[-1];
    return std::lerp(before.hours, next->hours,
                     1.0 * (challenge.number - before.number) / (next->number - before.number));
}

/// The geometric mean over the surveys and over `reach` neighbours each way, which evens out lucky draws.
double damageAt(std::span<const Survey> surveys, Kind kind, int number, int reach = 0) {
    double logs = 0;
    int count = 0;
    for (const Survey& survey : surveys) {
        for (int offset = -reach; offset <= reach; ++offset) {
            const auto damage = survey.find({kind, number + offset});
            if (damage == survey.end() || !survey.contains({kind, number - offset})) continue;
            logs += std::log(damage->second);
            ++count;
        }
    }
    return count == 0 ? 0 : kMargin * std::exp(logs / count);
}

/// Hands out a table's values: rising without a dip, in three significant digits.
class Rising {
public:
    std::string next(double wanted, double steepest = HUGE_VAL) {
        const double value = last_ == 0 ? wanted : std::clamp(wanted, last_ * kFlattestRise, last_ * steepest);
        BigInt unit;
        mpz_ui_pow_ui(unit.get_mpz_t(), 10, std::max(0, static_cast<int>(std::log10(value)) - 2));
        const BigInt rounded = BigInt(std::ceil(value / unit.get_d())) * unit;
        last_ = rounded.get_d();
        return rounded.get_str();
    }

private:
    double last_ = 0;
};

nlohmann::ordered_json roundTable(std::span<const Survey> surveys) {
    Rising rising;
    // The value for a step of that many rounds.
    const auto next = [&](Map round, int rounds) {
        if (round == 1) return rising.next(kFirstHitPoints);
        const double hours = dueAfter({Kind::Round, std::min(round, kLastRound - 1)});
        return rising.next(damageAt(surveys, Kind::Round, round, 6) / kRoundBossFactor,
                           std::min(kSteepestRise, 1 + rounds * kRiseInFirstHour / hours));
    };
    nlohmann::ordered_json table;
    // A variant is the boss of two rounds: the first of them decides.
    for (Map round = 1; round <= kRoundsPerLap; ++round) {
        const std::string variant(nameOf(planOf(round).boss));
        if (!table.contains(variant)) table[variant] = next(round, 2);
    }
    for (const MapStage& stage : std::span(kStages).subspan(kPlaces.size())) {
        std::vector<std::string> values;
        for (Map round = stage.firstRound; round <= stage.lastRound(); ++round) values.push_back(next(round, 1));
        table[std::string(stage.place().secondLapKey)] = join(values, "/");
    }
    return table;
}

}  // namespace

Survey survey(const std::filesystem::path& folder, std::uint64_t seed) {
    Survey damage;
    SimulatedPlayer player(folder, seed);
    player.adjustTables = [](BalanceTables& tables) {
        for (auto& levels : tables.dungeon) levels.fill(1);
        tables.variants.items.fill(1);
        tables.secondLap.fill(1);
        tables.promotion.fill(1);
    };
    player.dares = [&](const Challenge& challenge, const PlayerRecord& record, double hours) {
        if (hours < dueAfter(challenge)) return false;
        damage.emplace(challenge, expectedDamage(challenge, record));
        return true;
    };
    for (int day = 1; day <= kSurveyDays; ++day) player.playDay(60);
    return damage;
}

std::string withTunedTables(const std::string& world, std::span<const Survey> surveys) {
    auto tree = nlohmann::ordered_json::parse(world);
    auto& data = tree["GameData"];
    data["MonsterHp"] = roundTable(surveys);

    Rising tiers;
    for (int tier = 1; tier <= kLastTier; ++tier) {
        data["PromoteMonsterHp"][std::string(tierOf(tier).key)] = tiers.next(damageAt(surveys, Kind::Promotion, tier));
    }
    for (const Dungeon dungeon : allOf<Dungeon>) {
        Rising levels;
        for (int level = 1; level <= kDungeonLevels; ++level) {
            const double damage =
                damageAt(surveys, dungeon == Dungeon::Gold ? Kind::GoldDungeon : Kind::XpDungeon, level);
            data["DungeonMonsterHp"][fmt::format("{}Lv{}", nameOf(dungeon), level)] = levels.next(damage / level);
        }
    }
    return tree.dump(2) + "\n";
}

}  // namespace ew

/*
 * Turns codes such as "ruby/500" into typed rewards and pays them into the player's balances and
 * record. grant sends each code through parseReward, which splits it and resolves the name and the
 * amount, and then lets a Credit visitor pay whichever alternative the kind holds. Amounts are
 * bounded while parsing, so the visitor relies on that and checks nothing again.
 */
#include "record/rewards.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace ew {
namespace {

struct Credit {
    Balances& balances;
    PlayerRecord& record;
    const BigInt& amount;
    Granted& granted;

    // The narrowing loses nothing: parseReward lets only coin and xp exceed the int range, and
    // neither of those branches calls this.
    int count() const { return static_cast<int>(amount.get_si()); }

    void operator()(Currency currency) const {
        switch (currency) {
            case Currency::coin: return balances.addCoin(amount);
            case Currency::xp: return balances.addXp(amount);
            case Currency::ruby: return balances.addRuby(amount);
            case Currency::upgradeStone: return balances.addUpgradeStone(amount);
            case Currency::cointicket: return addSaturating(record.dungeons[Dungeon::Gold].tickets, count());
            case Currency::xpticket: return addSaturating(record.dungeons[Dungeon::Xp].tickets, count());
        }
    }

    void operator()(WeaponCode weapon) const {
        addWeapons(record, weapon, count());
        record.weapons[weapon].UNLOCKED = true;
    }

    void operator()(SkillCode skill) const {
        if (!skillAtCap(record, skill)) return addSaturating(record.skills[skill].count, count());
        // This branch does not read the amount: one code pays kExchangeRuby once and raises
        // exchanged by one.
        balances.addRuby(kExchangeRuby);
        ++granted.exchanged;
    }

    void operator()(RelicCode relic) const { addSaturating(record.relics[relic].count, count()); }
};

}  // namespace

std::string_view kindName(RewardKind kind) {
    return std::visit([](auto member) { return nameOf(member); }, kind);
}

RewardCode rewardCode(RewardKind kind, const BigInt& amount) {
    return fmt::format("{}/{}", kindName(kind), amount.get_str());
}

std::optional<RewardKind> parseRewardKind(std::string_view name) {
    // The enums are tried in this order, so a name present in two of them would resolve to the
    // earlier one.
    if (const auto currency = named<Currency>(name)) return *currency;
    if (const auto weapon = named<WeaponCode>(name)) return *weapon;
    if (const auto skill = named<SkillCode>(name)) return *skill;
    if (const auto relic = named<RelicCode>(name)) return *relic;
    return std::nullopt;
}

bool paysTickets(const std::vector<RewardCode>& codes) {
    return std::ranges::any_of(codes, [](const RewardCode& code) {
        // The same parser as in grant, so a code that grant would skip does not count here either.
        const std::optional<Reward> reward = parseReward(code);
        return reward &&
               (reward->kind == RewardKind(Currency::cointicket) || reward->kind == RewardKind(Currency::xpticket));
    });
}

std::optional<Reward> parseReward(std::string_view code) {
    const std::vector<std::string> fields = split(code, "/");
    if (fields.size() < 2) return std::nullopt;
    const std::optional<RewardKind> kind = parseRewardKind(fields[0]);
    const std::optional<BigInt> amount = parseBig(fields[1]);
    if (!kind || !amount || *amount < 0) return std::nullopt;
    // Only coin and xp may outgrow an int: "coin/3000000000" passes, while "ruby/3000000000" is
    // refused.
    const bool unbounded = kind == RewardKind(Currency::coin) || kind == RewardKind(Currency::xp);
    if (!unbounded && !amount->fits_sint_p()) return std::nullopt;
    return Reward{*kind, *amount};
}

Granted grant(Balances& balances, const std::vector<RewardCode>& codes) {
    Granted granted;
    for (const RewardCode& code : codes) {
        std::optional<Reward> reward = parseReward(code);
        if (!reward) {
            log::warning("the reward code \"{}\" grants nothing", code);
            continue;
        }
        // A weapon, skill or relic code advances the quest once, whatever its amount; currencies
        // do not.
        if (!std::holds_alternative<Currency>(reward->kind)) countQuest(balances.record(), QuestKey::Gacha);
        std::visit(Credit{balances, balances.record(), reward->amount, granted}, reward->kind);
        // The move has to follow the visit, because Credit refers to reward->amount instead of
        // holding a copy.
        granted.rewards.push_back(std::move(*reward));
    }
    return granted;
}

}  // namespace ew

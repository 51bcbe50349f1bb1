#include "progression/daily/gifts.h"

namespace ew {

std::vector<RewardCode> welcomeGift() {
    return {"ruby/5000", "coin/500000000"};
}

std::vector<RewardCode> previousSeasonBonus() {
    return {"ruby/50000", "coin/1000000000000", "upgradeStone/500"};
}

IdleReward idleReward(int awayMinutes, Map bestmap) {
    const BigInt units = BigInt(awayMinutes) * bestmap;
    return {units * 500'000, units * 5};
}

std::optional<std::vector<RewardCode>> couponRewards(std::string_view value) {
    std::vector<RewardCode> codes;
    for (const std::string& item : split(value, "/")) {
        const std::optional<Reward> reward = parseReward(replaceAll(item, ",", "/"));
        if (!reward) return std::nullopt;
        codes.push_back(rewardCode(reward->kind, reward->amount));
    }
    if (codes.empty()) return std::nullopt;
    return codes;
}

}  // namespace ew

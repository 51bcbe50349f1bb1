/*
 * Sets what the gifts are worth and pays them. Both one-off claims swap their flag first and stop
 * if it shows nothing is owed, then grant, write a lasting mark and save once at the end. Idle pay
 * has neither flag nor save, and coupons are only translated into codes.
 */
#include "progression/daily/gifts.h"

#include "progression/daily/attendance.h"
#include "record/record_saver.h"

namespace ew {

std::vector<RewardCode> welcomeGift() {
    return {"ruby/5000", "coin/500000000"};
}

std::vector<RewardCode> previousSeasonBonus() {
    return {"ruby/50000", "coin/1000000000000", "upgradeStone/500"};
}

// 60 minutes at a bestmap of 10 make 600 units: 300,000,000 gold and 3,000 experience. The minutes
// become a BigInt before the product, which therefore cannot overflow an int.
IdleReward idleReward(int awayMinutes, Map bestmap) {
    const BigInt units = BigInt(awayMinutes) * bestmap;
    return {units * 500'000, units * 5};
}

std::optional<Granted> claimWelcomeGift(Balances& balances, RecordSaver& saver) {
    // Sets the mark and tests its old value in one step.
    if (std::exchange(balances.record().newUserReward, true)) return std::nullopt;
    saver.write("Earn/newUserReward", 1);
    Granted paid = grant(balances, welcomeGift());
    saver.Save();
    return paid;
}

IdleReward payIdleReward(Balances& balances, int awayMinutes) {
    IdleReward reward = idleReward(awayMinutes, balances.record().bestmap);
    balances.addCoin(reward.gold);
    balances.addXp(reward.experience);
    return reward;
}

std::optional<Granted> claimPreviousSeasonBonus(Balances& balances, RecordSaver& saver, RunState& run) {
    if (!std::exchange(run.isPreSeasonAttReward, false)) return std::nullopt;
    Granted paid = grant(balances, previousSeasonBonus());
    saver.write("Att/Season1EarnAtt/allAttDay", kAttendanceDays + 1);
    saver.Save();
    return paid;
}

// "ruby,1000" becomes "ruby/1000" for parseReward. One bad item refuses the whole coupon, so it is
// never paid in part.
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

/*
 * Works out from the pass points in a player's record which tiers are open, and marks and prices
 * the claims on each track. The tracks share the points but keep separate lists of claimed tiers.
 */
#include "progression/daily/battle_pass.h"

namespace ew {
namespace {

constexpr EnumArray<PassTrack, std::vector<int> PlayerRecord::*> kClaims{
    {&PlayerRecord::freePassEarn, &PlayerRecord::premiumPassEarn}};

}  // namespace

int unlockedTiers(const PlayerRecord& record) {
    // At 5 points a tier, 23 points open 4 tiers, and 250 or more open all 50.
    return std::clamp(record.userBattlePassPoint / kPointsPerTier, 0, kPassTiers);
}

PassReward passReward(const PlayerRecord& record, PassTrack track, int tier) {
    if (std::ranges::count(record.*kClaims[track], tier) > 0) return PassReward::Claimed;
    return tier >= 1 && tier <= unlockedTiers(record) ? PassReward::Claimable : PassReward::Locked;
}

std::vector<RewardCode> claimPass(PlayerRecord& record, PassTrack track, int tier) {
    if (passReward(record, track, tier) != PassReward::Claimable) return {};
    (record.*kClaims[track]).push_back(tier);
    return {rewardCode(Currency::ruby, kPassRuby[track])};
}

}  // namespace ew

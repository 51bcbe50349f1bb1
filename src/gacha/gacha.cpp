/*
 * Runs a purchase from its checks through payment to the draws and their grant. Every refusal in
 * `buy` comes before the ruby is taken; after that, only a skill batch can end early, and it pays
 * back the rest.
 */
#include "gacha/gacha.h"

#include <algorithm>

namespace ew {

Batch Gacha::buy(DrawKind kind, int count) {
    const PlayerRecord& record = balances_.record();
    if (kind == DrawKind::skills && allSkillsAtCap(record)) return {Batch::Outcome::SkillsAtCap};
    const auto offer = std::ranges::find(kOffers[kind], count, &Offer::count);
    if (offer == kOffers[kind].end()) return {Batch::Outcome::NoSuchOffer};
    if (record.userRuby < offer->price) return {Batch::Outcome::TooLittleRuby};

    balances_.delRuby(offer->price);
    if (kind == DrawKind::skills) return drawSkills(*offer);
    return kind == DrawKind::weapons ? drawWeapons(count) : drawRelics(count);
}

Batch Gacha::drawWeapons(int count) {
    PlayerRecord& record = balances_.record();
    Batch batch;
    for (int i = 0; i < count; ++i) batch.items.emplace_back(DrawItem(record.userWeaponGachaLevel, random_));
    grantAll(batch.items);
    // Counted after the loop, so all draws of the batch use the same level's table.
    addSaturating(record.userWeaponGachaCount, count);
    ReloadLevel(record);
    return batch;
}

Batch Gacha::drawSkills(const Offer& offer) {
    Batch batch;
    for (int left = offer.count; left > 0; --left) {
        const std::optional<SkillCode> skill = skillShares.DrawSkill(balances_.record(), random_);
        if (!skill) {
            // Multiplying first keeps the rounding to one step: with 2 of 3 draws left at 10,000,
            // 20,000 / 3 gives back 6,666.
            balances_.addRuby(offer.price * left / offer.count);
            batch.outcome = Batch::Outcome::SkillsAtCap;
            break;
        }
        // One by one, since each copy changes the chances of the draws after it.
        grantAll({*skill});
        batch.items.emplace_back(*skill);
    }
    return batch;
}

Batch Gacha::drawRelics(int count) {
    Batch batch;
    for (int i = 0; i < count; ++i) batch.items.emplace_back(DrawRelics(random_));
    grantAll(batch.items);
    return batch;
}

// Makes one code of amount 1 for each item, so duplicates stay separate entries.
void Gacha::grantAll(const std::vector<RewardKind>& items) const {
    std::vector<RewardCode> codes;
    codes.reserve(items.size());
    for (const RewardKind item : items) codes.push_back(rewardCode(item, 1));
    grant_(codes);
}

}  // namespace ew

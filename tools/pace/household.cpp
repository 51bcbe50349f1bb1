/*
 * Collects what the player is owed and spends it, working directly on the record of the running
 * scene. One pass of tend goes from income to spending, and each step stops by itself when nothing
 * is due or the next purchase is refused, so it can be repeated as often as the caller likes.
 * Rewards, including those of the draws, are paid out through give. The tally of ruby spent
 * belongs to the caller, which keeps the shares between kinds of draw steady across several
 * Households.
 */
#include "pace/household.h"

#include "app/reward_pop_up.h"
#include "pace/challenge.h"
#include "progression/daily/battle_pass.h"
#include "progression/daily/quests.h"
#include "progression/growth/dungeons.h"
#include "progression/growth/guide.h"
#include "progression/growth/skill_book.h"
#include "progression/growth/upgrades.h"
#include "weapons/weapon_rules.h"

namespace ew {
namespace {

// Only the ratios count in spendRuby; the shares happen to add up to 1.
constexpr EnumArray<DrawKind, double> kRubyShares{{0.76, 0.16, 0.08}};
// Left over for pickFight, which needs a ticket to try a new dungeon level.
constexpr int kTicketsKept = 2;
/// Above this a relic's copies are mostly lost.
constexpr int kRelicLevelWorthDrawing = 350;

/// What one level of the weapon adds to the damage factor.
double worthOfALevel(const PlayerRecord& record, WeaponCode weapon) {
    // A locked weapon scores 0, so one that gains from a level is preferred to it.
    if (!record.weapons[weapon].UNLOCKED) return 0;
    return HaveEffect(weapon) + (record.nowequip == nameOf(weapon) ? EquipEffect(weapon) : 0);
}

}  // namespace

// The callback for the draws captures `this`, so a Household has to stay where it was built.
Household::Household(GameScene& scene, EnumArray<DrawKind, double>& rubySpent)
    : scene_(scene),
      context_(scene.context),
      record_(scene.context.record),
      rubySpent_(rubySpent),
      gacha_(context_.balances, context_.random, [this](const std::vector<RewardCode>& codes) { give(codes); }) {}

void Household::give(const std::vector<RewardCode>& codes) {
    context_.rewards.GiveReward(codes, true);
}

// Claims come first so that their rewards can be spent in the same pass, and draws come before the
// two grow steps so that what was drawn can be used at once.
void Household::tend() {
    claim();
    spinRoulette();
    sweepSpareTickets();
    spendRuby();
    growCollection();
    growWeapons();
    spendGold();
}

// Asks about every quest and tier and passes on whatever comes back. Guide missions repeat until
// none is returned, so a mission that is completed by the one before it is claimed too.
void Household::claim() {
    for (const QuestKey quest : allOf<QuestKey>) {
        give(claimDaily(record_, quest));
        give(claimRepeat(record_, quest));
    }
    for (const PassTrack track : allOf<PassTrack>) {
        for (int tier = 1; tier <= unlockedTiers(record_); ++tier) give(claimPass(record_, track, tier));
    }
    while (const std::optional<RewardCode> reward = claimGuideMission(record_)) give({*reward});
}

void Household::spinRoulette() {
    // At most one turn a pass. It is paid for before the draw, and a sector without a prize still
    // uses it up.
    if (!payForTurn(record_)) return;
    const int prize = sectors_[drawSector(sectors_, context_.random)].RewardValue;
    if (const auto reward = wheelPrize(prize, record_.userLevel)) give({rewardCode(reward->kind, reward->amount)});
}

void Household::sweepSpareTickets() {
    for (const Dungeon dungeon : allOf<Dungeon>) {
        // With 5 tickets, 3 are swept and 2 stay; with 2 or fewer the dungeon is passed over.
        const int spare = record_.dungeons[dungeon].tickets - kTicketsKept;
        if (spare <= 0) continue;
        if (const Result<RewardCode> reward = sweepTickets(record_, dungeon, spare)) give({*reward});
    }
}

void Household::spendRuby() {
    // Scores a kind by what its spending would be after one more purchase, divided by its share;
    // the lowest score buys next. At equal prices of 100, shares of 0.76 and 0.16 start at 132 and
    // 625, so the first kind is bought four times, reaches 658, and the second has its turn. A
    // finished kind scores infinity and so comes last.
    const auto behind = [this](DrawKind kind) {
        const bool done = (kind == DrawKind::skills && allSkillsAtCap(record_)) ||
                          (kind == DrawKind::relics && record_.relics.items[0].level >= kRelicLevelWorthDrawing);
        return done ? HUGE_VAL : (rubySpent_[kind] + kOffers[kind][0].price) / kRubyShares[kind];
    };
    while (true) {
        const DrawKind kind = std::ranges::min(allOf<DrawKind>, {}, behind);
        const Offer& offer = kOffers[kind][0];
        // Stops even if another kind is cheaper: the ruby is saved for the kind that is furthest
        // behind.
        if (gacha_.buy(kind, offer.count).items.empty()) return;
        rubySpent_[kind] += offer.price;
    }
}

void Household::growCollection() {
    // The battle is told of each level raised, not just of the final one.
    for (const SkillCode skill : allOf<SkillCode>) {
        while (upgradeSkill(record_.skills[skill]) == UpgradeOutcome::Raised) scene_.battle.skills.AddSkill(skill);
    }
    for (Leveled& relic : record_.relics) {
        while (relic.count > 0) enhanceRelic(relic, context_.random);
    }
}

void Household::growWeapons() {
    // Before the search for the highest weapon, so that the search sees what composing has left.
    for (const WeaponCode weapon : allOf<WeaponCode>) compose(record_, weapon);

    // The highest is equipped at once: its first levels are cheap.
    const WeaponCode highest =
        *std::ranges::find_if(allOf<WeaponCode>.rbegin(), allOf<WeaponCode>.rend(),
                              [&](WeaponCode weapon) { return record_.weapons[weapon].UNLOCKED; });
    // Goes through the inventory's own steps in a player's order, and only on a change, since tend
    // runs again and again.
    if (record_.nowequip != nameOf(highest)) {
        scene_.inventory.OpenInventoryPopUp();
        scene_.inventory.BtnClick(highest);
        scene_.inventory.equipBtn();
        scene_.inventory.CloseInventoryPopUp();
    }

    // Gain per stone: a level worth 0.5 for 10 stones scores 0.05 and beats one worth 2 for 100. A
    // weapon without a further upgrade scores 0.
    const auto perStone = [this](WeaponCode weapon) {
        const std::optional<int> cost = upgradeCost(record_.weapons[weapon].level());
        return cost ? worthOfALevel(record_, weapon) / *cost : 0;
    };
    // The best weapon is chosen anew after each level, because cost and worth may have moved. The
    // first refusal ends the loop and saves the stones for that weapon.
    while (upgradeWeapon(context_.balances, std::ranges::max(allOf<WeaponCode>, {}, perStone)) ==
           WeaponUpgradeOutcome::Upgraded) {
    }
}

void Household::spendGold() {
    for (UpgradeOutcome outcome = UpgradeOutcome::Raised; outcome == UpgradeOutcome::Raised;) {
        // The first critical below its cap is the only candidate, so they are filled in order.
        const auto critical =
            std::ranges::find_if(allOf<Critical>, [&](Critical c) { return !criticalAtCap(record_, c); });
        // Whichever adds the larger share of damage for its gold.
        const double power = 1 / record_.playerBasePowerLevel.get_d() / basePowerCost(record_).get_d();
        // Both sides are shares of present damage per gold. Base power at level 200 for 50 gold
        // gives 1 / 200 / 50 = 0.0001. The test against end() must stay first, as it guards
        // `*critical` when all are at their cap.
        const bool chanceIsBetter = critical != allOf<Critical>.end() &&
                                    kCriticalStep / 101 * multiplierOf(*critical) / 2 / meanCritical(record_) /
                                            criticalCost(record_, *critical).get_d() >
                                        power;
        outcome = chanceIsBetter ? upgradeCritical(context_.balances, *critical) : upgradeBasePower(context_.balances);
    }
}

}  // namespace ew

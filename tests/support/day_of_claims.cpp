/*
 * Sets up and judges a day on which a player sweeps a dungeon and claims a daily quest, where each
 * claim must be stored together with its payment. The record starts on the day before with no
 * coins or rubies, so the stored amounts tell how often each claim was paid. StoredClaims works
 * that out, and the final check repeats the claims and expects one payment of each.
 */
#include "support/day_of_claims.h"

#include "progression/daily/quests.h"
#include "progression/growth/dungeons.h"

namespace ew {

namespace {

constexpr int kTicketsLeftYesterday = 5;

}  // namespace

RecordKeys dayBeforeClaims() {
    return {{"Att/lastSystemAttDay", "2026-04-30"},
            {"dungeonticket/Coin", kTicketsLeftYesterday},
            {"quest/day/complete", "Gacha"},
            {"quest/day/Gacha", 40},
            {"nowmap", "SnowMountainRound1"},
            {"bestmap", "SnowMountainRound1"},
            {"coins", "0"},
            {"rubys", "0"}};
}

// Puts the count straight at the daily target, without any draws.
void drawForTheQuest(Player& player) {
    player.record().questTDNow[QuestKey::Gacha] = kQuests[QuestKey::Gacha].dailyTarget;
}

void sweepAndClaimTheDrawQuest(Player& player) {
    player.closePopUps();
    player.tap("OpenDungeonPopUp");
    player.tap("BtnGoldDungeonClick");
    player.tap("OpenDungeonGetAllRewardPopUp");
    player.tap("CoinTicketPlusMinus(Max)");
    // The button is out of reach once the claim is done, so this can also run after a claim that
    // was already stored.
    if (player.canTap("OnCoinAllEarn")) player.tap("OnCoinAllEarn");
    player.closePopUps();
    player.tap("OpenQuestPopUp");
    if (player.canTap("BtnDayClick(Gacha)")) player.tap("BtnDayClick(Gacha)");
    player.closePopUps();
}

StoredClaims StoredClaims::of(Player& player) {
    // What one sweep with yesterday's and today's tickets pays. Twice that amount in coins gives 2
    // sweeps, and less than one payment rounds down to 0.
    const BigInt sweep = sweepAmount(player.record(), Dungeon::Gold, kTicketsLeftYesterday + kTicketsPerDay);
    const BigInt coins(player.stored("coins"));
    const BigInt ruby(player.stored("rubys"));
    const int sweeps = static_cast<int>(BigInt(coins / sweep).get_si());
    const int quests = static_cast<int>(BigInt(ruby / kDailyQuestRuby).get_si());
    return {.ticketsSpent = player.stored("dungeonticket/Coin") == "0",
            .goldPaid = sweeps > 0,
            .sweeps = sweeps,
            .questMarked = player.stored("quest/day/complete") == "Gacha",
            .rubyPaid = quests > 0,
            .questsPaid = quests};
}

void expectEachClaimWithWhatPaysForIt(Player& player) {
    EXPECT_EQ(player.stored("Att/lastSystemAttDay"), "2026-05-01");
    StoredClaims claims = StoredClaims::of(player);
    // Either both halves of a claim were stored or neither was.
    EXPECT_EQ(claims.ticketsSpent, claims.goldPaid);
    EXPECT_EQ(claims.questMarked, claims.rubyPaid);
    drawForTheQuest(player);
    sweepAndClaimTheDrawQuest(player);
    player.close();
    // Loads again, so that the last figures are those that outlived the session.
    player.load();
    claims = StoredClaims::of(player);
    EXPECT_EQ(claims.sweeps, 1);
    EXPECT_EQ(claims.questsPaid, 1);
    EXPECT_TRUE(claims.ticketsSpent && claims.questMarked);
}

}  // namespace ew

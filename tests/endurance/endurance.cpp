/*
 * Puts a player into the game scene with a chosen career behind them. The shared world data is
 * stored first. A newcomer then starts with no prepared record, while for the other careers a
 * record is filled in memory, turned into pairs of key and stored value, and handed to the player
 * to start with. Apart from that, the environment decides between a short and a long figure, by
 * which the endurance tests set their number of rounds.
 */
#include "endurance/endurance.h"

#include <cstdlib>

#include "record/record_keys.h"

namespace ew {
namespace {

void makeWealthy(PlayerRecord& record) {
    record.usercoin = record.userXP = BigInt("1000000000000000");
    record.userRuby = record.userUpgradeStone = 3'000'000;
    record.eventClover = 40;
    record.playerBasePowerLevel = 50'000;
    record.bestmap = record.nowmap = 40;
    record.userBattlePassPoint = 2000;
    // Assigning a whole new value puts the fields not named here, such as UPGRADE, back to their
    // defaults. The relics below change only their count and keep their level.
    for (WeaponRecord& weapon : record.weapons) weapon = {.VALUE = 26, .UNLOCKED = true};
    for (Leveled& skill : record.skills) skill = {.level = 1, .count = 30};
    for (Leveled& relic : record.relics) relic.count = 30;
    for (DungeonRecord& dungeon : record.dungeons) dungeon = {.tickets = 12, .bestLevel = 3};
    for (int& count : record.questTDNow) count = 5000;
    for (int& count : record.questRPNow) count = 5000;
}

/// Every cap is reached, and every counter is about to overflow.
void makeFinished(PlayerRecord& record) {
    // With a 32-bit int this is 2147483645: two more still fit, and a third would overflow.
    constexpr int kNearlyFull = std::numeric_limits<int>::max() - 2;
    const BigInt vast(std::string(75, '9'));
    record.usercoin = record.userXP = record.userRuby = record.userUpgradeStone = record.eventClover = vast;
    record.playerBasePowerLevel = BigInt(std::string(30, '9'));
    record.bestmap = record.nowmap = kLastRound;
    record.userPromotion = kLastTier;
    record.userGuideMissionLevel = 100;
    record.userBattlePassPoint = record.userWeaponGachaCount = kNearlyFull;
    record.getSkillList = "skillSlash/skillFireball/skillTeleport";
    for (WeaponRecord& weapon : record.weapons) weapon = {.VALUE = kNearlyFull, .UPGRADE = 99, .UNLOCKED = true};
    for (Leveled& skill : record.skills) skill = {.level = 49, .count = kNearlyFull};
    for (Leveled& relic : record.relics) relic = {.level = 99, .count = kNearlyFull};
    for (DungeonRecord& dungeon : record.dungeons) dungeon = {.tickets = kNearlyFull, .bestLevel = kDungeonLevels};
    for (float& chance : record.criticalPercent) chance = 100;
    for (int& count : record.questTDNow) count = kNearlyFull;
    for (int& count : record.questRPNow) count = kNearlyFull;
    for (int& count : record.monsterCounts) count = 499'999;
}

void populate(Player& player) {
    player.setJson("UserData/rival", R"({"usernickname": "라이벌", "xp": "5000", "season2RealRanked": "70",
        "bestmap": "Forest1Round1", "getnowequip": "rareRod", "UserPromote": 4,
        "equipment": {"rareRod": {"UPGRADE": "2"}}})");
    player.set("GameData/Coupon/GIFT", "ruby,100/rareRod,2/skillSlash,1");
    player.store({{"Presents", "ruby/10/선물/내용/209901010000&coin/5/옛것/끝/200001010000&xp/7/또/하나/209901010000"},
                  {"_Season1RealNowRanking", 3},
                  {"Att/Season1EarnAtt/allAttDay", 30}});
}

}  // namespace

// Only the presence of the variable counts, so even an empty value chooses the long form.
int shortOrLong(int inShortForm, int inLongForm) {
    return std::getenv("EMBERWAND_LONG_TESTS") ? inLongForm : inShortForm;
}

void begin(Player& player, Career career) {
    // Comes before the branch, so that a newcomer meets the same rival, presents and coupon as the
    // others.
    populate(player);
    if (career == Career::Newcomer) return player.startAsNewPlayer();

    // Only Wealthy and Finished get here. The choice below sends whatever is not Wealthy to
    // makeFinished, so a new career needs a branch of its own.
    PlayerRecord record;
    record.nowequip = "normalCane";
    record.nowSkin = "No";
    (career == Career::Wealthy ? makeWealthy : makeFinished)(record);
    // The player gets these pairs and not the record, so a field that recordKeys does not list
    // would be lost here.
    RecordKeys keys;
    for (const RecordKey& key : recordKeys(record)) keys.emplace_back(key.key, key.stored());
    player.startWith(keys);
}

}  // namespace ew

/*
 * Checks that a player's record survives storing: PlayerRecordLoader fills it from a JSON tree
 * held in memory, and RecordSaver writes it back there. The fixture's load and save share one
 * database, record, run state, set of tables and clock, so a test prepares the tree or the record,
 * calls one or both, and compares. The database lists the keys written since the last load or save
 * began, which tells a default that was merely read from one that was also stored. A failed load
 * gives the key that stopped it.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "platform/engine/install.h"
#include "record/record_loader.h"
#include "record/record_saver.h"
#include "support/stub_database.h"

namespace ew {
namespace {

using nlohmann::json;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Ends in a slash, so that joining a key to it, or cutting its length off a path, gives a key
// without a slash in front.
constexpr std::string_view kPlayer = "UserData/p/";

/// A new world in memory, which notes the keys of the player's node as they are written.
class NotingDatabase final : public StubDatabase {
public:
    json tree = json::parse(readAsset("data/world.json"));
    std::vector<std::string> written;

    // Creates whatever is missing on the way, since the tree is not const, so a test can assign to
    // a key that nobody has written yet.
    json& at(const std::string& path) { return tree[json::json_pointer("/" + path)]; }

    // Answers at once from the tree as it stands, so a step sees what earlier steps of the same
    // load have written.
    Reply<Snapshot> read(const Path& path) override {
        return Reply<Snapshot>::immediate(*Snapshot::fromJson(tree) / path.text());
    }
    void set(const Path& path, Snapshot value) override {
        // Loading and saving may write only below the player's node. The cut of the prefix at the
        // end relies on this too.
        EXPECT_THAT(path.text(), StartsWith(std::string(kPlayer)));
        // As in both worlds, a number or a text that stands above the node gives way.
        json* node = &tree;
        for (const std::string& key : split(path.text(), "/")) {
            if (!node->is_object()) *node = json::object();
            node = &(*node)[key];
        }
        *node = value.json();
        written.push_back(path.text().substr(kPlayer.size()));
    }
};

class Storing : public testing::Test {
protected:
    json& stored(const std::string& key) {
        // Keys are relative to the player's node, except those of GameData, which start at the
        // root: "coins" leads to UserData/p/coins.
        return database.at(key.starts_with("GameData") ? key : std::string(kPlayer) + key);
    }

    /// Loads afresh. Gives the key at which the loading stopped, or "".
    std::string load() {
        // Starting from empty values proves that what the record holds afterwards came out of the
        // tree or from the loader's defaults, not from the test or an earlier load.
        record = {};
        run = {.userid = "p", .lastSystemAttDay = now.date(), .dailyResetDue = true};
        database.written.clear();
        PlayerRecordLoader loader(database, record, run, tables, now);
        // Comes after the list of written keys is cleared, so that any write made here is counted,
        // and before the first step.
        loader.defaultSeasonAttendance(*database.read(run.node() / "Att/Season2EarnAtt").get());
        for (const PlayerRecordLoader::Step& step : loader.steps()) {
            if (!step.reads()) continue;
            const Result<> applied = loader.apply(step, *database.read(loader.pathOf(step)).get());
            // The first step that fails ends the load, so the steps behind it neither read nor
            // write.
            if (!applied) return applied.error();
        }
        return "";
    }

    void save() {
        database.written.clear();
        // The clock is a function that returns the fixture's time, so a save goes by whatever time
        // the test has set.
        RecordSaver(database, record, run, [this] { return now; }).Save();
    }

    NotingDatabase database;
    PlayerRecord record;
    RunState run{.userid = "p"};
    BalanceTables tables;
    DateTime now{2026, 5, 10, 12};
};

/// No two fields alike, so that a key bound to the wrong one shows.
PlayerRecord veteran() {
    PlayerRecord r;
    int n = 1;
    // Ten to the twentieth is more than 64 bits can hold, so a detour through a built-in integer
    // would show. The counter rises before use: usercoin ends in 2 and eventClover in 8.
    for (BigInt* big : {&r.usercoin, &r.userRuby, &r.userUpgradeStone, &r.userXP, &r.playerBasePowerLevel,
                        &r.userRankingBestScore, &r.eventClover}) {
        *big = BigInt("100000000000000000000") + ++n;
    }
    for (int* number : {&r.nowmap, &r.bestmap, &r.userPromotion, &r.userWeaponGachaLevel, &r.userWeaponGachaCount,
                        &r.userBattlePassPoint, &r.userGuideMissionLevel, &r.eventTodayCloverCount}) {
        *number = ++n;
    }
    // Values in braces are worked out from left to right, which makes the counter predictable
    // here: the first weapon gets 17, 18 and true, because 18 % 3 is 0, and the second gets 19, 20
    // and false.
    for (WeaponRecord& weapon : r.weapons) weapon = {++n, ++n, n % 3 == 0};
    // The weapons leave the counter at 72, so the first chance is 0.1 times 73, the 7.3 that the
    // landmarks below expect.
    for (float& chance : r.criticalPercent) chance = 0.1f * static_cast<float>(++n);
    for (Leveled& skill : r.skills) skill = {++n, ++n};
    for (Leveled& relic : r.relics) relic = {++n, ++n};
    for (DungeonRecord& dungeon : r.dungeons) dungeon = {++n, ++n};
    for (int& kills : r.monsterCounts) kills = ++n;
    for (const QuestKey quest : allOf<QuestKey>) countQuest(r, quest, ++n);
    // Follows countQuest, so that today's numbers are these, whatever the counting has put there.
    for (int& today : r.questTDNow) today = ++n;
    r.nowequip = "epicRod";
    r.nowSkin = "rose_ball";
    r.getSkillList = "skillFireball/skillSlash";
    r.questTDCompleteList = {"Time"};
    r.freePassEarn = {1, 2, 5};
    r.chatBanUsers = {"a", "b"};
    return r;
}

TEST_F(Storing, ANewPlayerGetsTheDefaultsOnce) {
    ASSERT_EQ(load(), "");

    PlayerRecord fresh;
    // A new player differs from a default PlayerRecord in these four values alone.
    fresh.userXP = 10;
    fresh.nowequip = "normalCane";
    fresh.nowSkin = "No";
    fresh.weapons[WeaponCode::normalCane] = {1, 0, true};
    EXPECT_TRUE(record == fresh);
    EXPECT_EQ(stored("equipment/normalCane"), R"({"NAME":"normalCane","VALUE":1,"UPGRADE":0,"UNLOCKED":1})"_json);
    EXPECT_EQ(stored("Gacha"), R"({"userWeaponGachaCount":"0","userWeaponGachaLevel":"1"})"_json);
    EXPECT_EQ(stored("Att"), R"({"BuffRemainTime":"1999-08-27-01-30-00",
                                 "Season2EarnAtt":{"allAttDay":0,"lastAttDay":"2021-01-01"}})"_json);
    // Achievement counts take their defaults without being stored.
    EXPECT_THAT(database.written, Not(Contains(StartsWith("Achievement"))));

    // The second load finds the defaults of the first and has nothing left to write.
    ASSERT_EQ(load(), "");
    EXPECT_TRUE(record == fresh);
    EXPECT_THAT(database.written, IsEmpty());
}

TEST_F(Storing, EveryFieldComesBackAsItWasSaved) {
    record = veteran();
    save();
    ASSERT_EQ(load(), "");
    EXPECT_TRUE(record == veteran());
}

TEST_F(Storing, ASaveWrites179KeysInTheirOrderAndForm) {
    record = veteran();
    save();

    // An assertion that ends the test, because the landmarks index into the list.
    ASSERT_EQ(database.written.size(), 179);
    // Positions count from one. The values pin the stored form as well: a weapon takes three keys
    // in a row, so the first fills 2 to 4 and the seventh ends at 22; bestmap was given 10 and is
    // stored as a name; lists are joined with slashes.
    const std::tuple<int, const char*, json> landmarks[] = {
        {1, "getnowequip", "epicRod"},
        {2, "equipment/normalCane/VALUE", "17"},
        {22, "equipment/normalStaff/UNLOCKED", "1"},
        {39, "equipment/normalWand/UPGRADE", "20"},
        {83, "equipment/mysticStaff/VALUE", "71"},
        {87, "player2XCriticalPercent", 7.3},
        {93, "coins", "100000000000000000002"},
        {97, "bestmap", "Forest1Round10"},
        {99, "dungeonticket/Xp", record.dungeons[Dungeon::Xp].tickets},
        {102, "skin/skinList", "rose_ball/spring_tea_party/head_incident/forest_guardian"},
        {103, "chatbanuser", "a/b"},
        {113, "quest/day/RankingDungeon", record.questTDNow[QuestKey::Ranking]},
        {118, "quest/repeat/Time", record.questRPNow[QuestKey::Time]},
        {120, "BattlePassS2Real/freePassEarn", "1/2/5"},
        {121, "BattlePassS2Real/premiumPassEarn", ""},
        {127, "Skills/Count/skillRoundedCount", record.skills[SkillCode::skillRounded].count},
        {132, "Skills/SkillEquip", "skillFireball/skillSlash"},
        {146, "Relics/Count/XpValue", record.relics[RelicCode::relicsXpValue].count},
        {147, "Att/LastEnter", "2026-05-10-12-00"},
        {176, "Achievement/monsterGolem_7stageCount", record.monsterCounts[MonsterKind::Golem_7stage]},
        {178, "event/clover/eventClover", "100000000000000000008"},
    };
    for (const auto& [number, key, value] : landmarks) {
        EXPECT_EQ(database.written[number - 1], key);
        EXPECT_EQ(stored(key), value) << key;
    }
}

TEST_F(Storing, WithoutTheServersTimeTheLastVisitIsLeftAlone) {
    stored("Att/LastEnter") = "2026-05-01-00-00";
    // The smallest time stands for a server time that is not known. Neither the minutes away nor a
    // new last visit may be derived from it.
    now = DateTime::min();
    ASSERT_EQ(load(), "");
    save();
    EXPECT_EQ(run.userAwayMinute, 0);
    EXPECT_EQ(stored("Att/LastEnter"), "2026-05-01-00-00");
}

TEST_F(Storing, AGapIsFilledWithoutTouchingItsNeighbours) {
    // This load puts the defaults into the tree, so that the writes of the last load are owed to
    // the gaps made below.
    load();
    record = veteran();
    save();
    stored("equipment").erase("uniqueRod");
    stored("equipment/rareWand").erase("UPGRADE");
    stored("skin").erase("nowSkin");
    stored("nowmap") = nullptr;

    ASSERT_EQ(load(), "");

    PlayerRecord expected = veteran();
    expected.weapons[WeaponCode::uniqueRod] = {};
    expected.weapons[WeaponCode::rareWand].UPGRADE = 0;
    expected.nowSkin = "No";
    expected.nowmap = 1;
    EXPECT_TRUE(record == expected);
    // A weapon that is missing as a whole is stored anew with its four keys, and so is nowmap,
    // whose null counts as missing. The lost UPGRADE and nowSkin merely read as 0 and "No".
    EXPECT_THAT(database.written, ElementsAre("equipment/uniqueRod/NAME", "equipment/uniqueRod/VALUE",
                                              "equipment/uniqueRod/UPGRADE", "equipment/uniqueRod/UNLOCKED", "nowmap"));
}

TEST_F(Storing, AValueThatCannotBeUsedNamesItsKeyAndStays) {
    load();
    const json sound = database.tree;
    // Each value fails for its own reason: 2147483648 is one more than a 32-bit int holds, "1//2"
    // has an empty item, 1.5 is not whole, "2026-05-01" lacks the time and "1/2/3" has too few
    // numbers. Hit points have no default to fall back on, so a null stops the load too.
    const std::pair<const char*, json> cases[] = {
        {"coins", "12만"},
        {"nowmap", "Moon1Round1"},
        {"equipment/epicRod/VALUE", "2147483648"},
        {"player8XCriticalPercent", "high"},
        {"BattlePassS2Real/freePassEarn", "1//2"},
        {"Skills/skillSlashLevel", 1.5},
        {"Att/LastEnter", "2026-05-01"},
        {"Att/BuffRemainTime", "soon"},
        {"dungeonticket/Coin", "셋"},
        {"GameData/DungeonMonsterHp/GoldLv10", nullptr},
        {"GameData/MonsterHp/sam1DragonNest", "1/2/3"},
        {"GameData/PromoteMonsterHp/Champion2", "1e9"},
    };
    for (const auto& [key, value] : cases) {
        database.tree = sound;
        stored(key) = value;
        EXPECT_EQ(load(), key);
        // A default written over the bad value would destroy what the player had.
        EXPECT_THAT(database.written, IsEmpty()) << key;
    }
}

TEST_F(Storing, APlainValueWhereChildrenBelongReadsAsItsChildrenMissing) {
    load();
    record = veteran();
    save();
    const json sound = database.tree;
    struct Case {
        const char* node;
        void (*loses)(PlayerRecord&);
        /// Keys written below the node: the new player's writes of a missing weapon or skill, and none for the rest.
        std::size_t written;
    };
    // A missing weapon costs four writes and a missing skill two, with one more for the list of
    // equipped skills. In the rareRod case the weapon itself is present as a 5 and only its
    // children are missing, so nothing is written.
    const Case cases[] = {
        {"dungeonticket",
         [](PlayerRecord& r) { r.dungeons[Dungeon::Gold].tickets = r.dungeons[Dungeon::Xp].tickets = 0; }, 0},
        {"quest/day",
         [](PlayerRecord& r) {
             r.questTDNow = {};
             r.questTDCompleteList.clear();
         },
         0},
        {"Relics",
         [](PlayerRecord& r) {
             for (Leveled& relic : r.relics) relic = {1, 0};
         },
         0},
        {"equipment/rareRod", [](PlayerRecord& r) { r.weapons[WeaponCode::rareRod] = {}; }, 0},
        {"equipment",
         [](PlayerRecord& r) {
             r.weapons = PlayerRecord().weapons;
             r.weapons[WeaponCode::normalCane] = {1, 0, true};
         },
         4 * countOf<WeaponCode>},
        {"Skills",
         [](PlayerRecord& r) {
             r.skills = {};
             r.getSkillList.clear();
         },
         2 * countOf<SkillCode> + 1},
    };
    for (const auto& [node, loses, written] : cases) {
        SCOPED_TRACE(node);
        database.tree = sound;
        stored(node) = 5;
        PlayerRecord expected = veteran();
        loses(expected);

        ASSERT_EQ(load(), "");
        EXPECT_TRUE(record == expected);
        EXPECT_EQ(database.written.size(), written);
        EXPECT_THAT(database.written, testing::Each(StartsWith(std::string(node) + "/")));

        // The save replaces the 5 with an object that has its children again, so the next load has
        // no gap to fill.
        save();
        ASSERT_EQ(load(), "");
        EXPECT_TRUE(record == expected);
        EXPECT_THAT(database.written, IsEmpty());
    }
}

TEST_F(Storing, HitPointsAreTakenAsTheyStandAndSpareOnesIgnored) {
    stored("GameData/DungeonMonsterHp/XpLv10") = 500;
    stored("GameData/MonsterHp/V3Yeti") = "-5";
    // Twenty-nine numbers are used. The thirtieth item is not even a number, yet it does not stop
    // the load.
    stored("GameData/MonsterHp/sam1SnowMountain") = join(std::vector<std::string>(29, "7"), "/") + "/spare";
    ASSERT_EQ(load(), "");
    EXPECT_EQ(tables.dungeon[Dungeon::Xp].back(), 500);
    EXPECT_EQ(tables.variants[MonsterVariant::V3Yeti], -5);
    EXPECT_EQ(std::ranges::count(tables.secondLap, 7), 29);
    EXPECT_EQ(tables.secondLap.back(), 7);
}

TEST_F(Storing, TimeAwayCountsFromTenMinutesToThreeDays) {
    // The clock stands at noon on 10 May. Nine minutes are too few and count as 0, ten count in
    // full, nine and a half days are cut to 3 * 24 * 60 = 4320, and a visit in the future counts
    // as 0.
    const std::pair<const char*, int> cases[] = {
        {"2026-05-10-11-51", 0}, {"2026-05-10-11-50", 10}, {"2026-05-01-00-00", 4320}, {"2026-05-11-00-00", 0}};
    for (const auto& [left, minutes] : cases) {
        stored("Att/LastEnter") = left;
        ASSERT_EQ(load(), "");
        EXPECT_EQ(run.userAwayMinute, minutes) << left;
        EXPECT_EQ(stored("Att/LastEnter"), left) << "it is overwritten only together with the reward";
    }
}

TEST_F(Storing, WhatTheStartOwesIsNotedButNotYetMarked) {
    // Attendance was last earned yesterday, so today's is still open. The buff ends at 12:01:30,
    // 90 seconds after the clock's noon.
    stored("Att") = R"({"Season1EarnAtt":{"allAttDay":30},"Season2EarnAtt":{"lastAttDay":"2026-05-09"},
                        "lastSystemAttDay":"2026-05-09","BuffRemainTime":"2026-05-10-12-01-30"})"_json;
    stored("GameData/ticketallserver") = 1;
    ASSERT_EQ(load(), "");
    EXPECT_TRUE(run.isPreSeasonAttReward);
    EXPECT_FALSE(run.isEarnAtt);
    EXPECT_FALSE(run.canTicketUse);
    EXPECT_EQ(run.buffAdRemain, 90);
    // Loading only notes what is due. A mark stored now would lose the reward if the game ended
    // before paying it.
    EXPECT_THAT(database.written, Not(Contains(StartsWith("Att"))));
}

TEST_F(Storing, AttendanceIsJudgedByTheStoredDayWhenTheServersIsUnknown) {
    // The stored system day takes the place of today. It equals the day last earned, so attendance
    // counts as done.
    stored("Att") = R"({"Season2EarnAtt":{"lastAttDay":"2026-05-10"},"lastSystemAttDay":"2026-05-10"})"_json;
    now = DateTime::min();
    ASSERT_EQ(load(), "");
    EXPECT_TRUE(run.isEarnAtt);
}

}  // namespace
}  // namespace ew

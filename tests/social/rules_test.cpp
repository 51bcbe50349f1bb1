/*
 * Checks the rules by which shared texts are built and read back: chat lines, the block list,
 * ranking boards, season rewards, profiles and notices. Most tests hand a text or a JSON node to
 * one function and compare the result, with malformed input beside the good. The season reward
 * needs more, since its claim is a coroutine that reads and writes a database: the fixture drives
 * it frame by frame against a world in memory until it ends.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "platform/services/rankings.h"
#include "social/chat_line.h"
#include "social/notices.h"
#include "social/player_id.h"
#include "social/profile.h"
#include "social/ranking_rules.h"
#include "support/memory_world.h"

namespace ew {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;

TEST(ChatLines, CarryRankNicknameAndId) {
    // Rank 0 means unranked and gets words in place of a number.
    EXPECT_EQ(ChatLine(0, "Mage", "hi", "abc"), "¶[순위권 밖]Mage: hi¶abc");
    EXPECT_EQ(ChatLine(7, "Mage", "hi", "abc"), "¶[7위]Mage: hi¶abc");
    // The dashes of the sender's id are dropped before it is compared and shown, so "ab-c" and
    // "abc" are the same player.
    EXPECT_EQ(readChatLine({"ab-c", "¶[7위]Mage: hi¶ab-c"}),
              (ShownLine{"[7위]Mage: hi", ChatLineStyle::Player, "abc"}));
    EXPECT_EQ(readChatLine({"abc", "¶ [earn]획득"}), (ShownLine{" 획득", ChatLineStyle::Announcement, {}}));
}

TEST(ChatLines, CannotBeForgedByTyping) {
    // Taking something out can join its neighbours into a new marker: "[ea[earn]rn]" leaves
    // "[earn]" after one pass, and "[ea¶rn]" does so once the sign is gone. The cleaning therefore
    // has to hold for the end result, not just for the text as typed.
    for (const char* typed : {"h¶i", "h\r\ni", "[earn]hi", "h[ea[earn]rn]i", "h[ea¶rn]i", "h[ea\nrn]i"}) {
        EXPECT_EQ(ChatLine(1, "Ma¶ge", typed, "abc"), "¶[1위]Mage: hi¶abc") << typed;
    }
}

// A run of blanks cannot push part of a line to where another line would seem to begin.
TEST(ChatLines, AreShownWithoutRunsOfBlanks) {
    EXPECT_EQ(readChatLine({"abc", "¶[순위권 밖]Eve: 안녕      \t   [1위]Bobby: 팝니다  ¶abc"}),
              (ShownLine{"[순위권 밖]Eve: 안녕 [1위]Bobby: 팝니다 ", ChatLineStyle::Player, "abc"}));
}

TEST(ChatLines, AreTrustedOnlyAsFarAsTheirStamp) {
    // The first value is the sender's id, and a player's line must end in that same id with no
    // further separator in its text. A line that names another id, or none, is not shown.
    for (const char* text : {"", "hi", "¶hi", "¶hi¶victim", "¶hi¶victim¶abc", "¶hi¶abc¶", "¶[earn]hi¶victim"}) {
        EXPECT_FALSE(readChatLine({"abc", text})) << text;
    }
    // With the sender's id at its end, the line stays a player's line. The marker of an
    // announcement is then plain text, and the line break is dropped.
    EXPECT_EQ(readChatLine({"abc", "¶[earn]a\nb¶abc"}), (ShownLine{"[earn]ab", ChatLineStyle::Player, "abc"}));
}

TEST(BlockList, HoldsEachOtherPlayerOnceInTheFormThatTheChatCompares) {
    PlayerRecord record;
    EXPECT_EQ(block(record, "m-e", "me"), BlockOutcome::Oneself);
    // The slash has to go because the list is stored as one text joined with slashes, where it
    // would split the id in two.
    EXPECT_EQ(block(record, "me", "a/b-c\r"), BlockOutcome::Blocked);
    EXPECT_EQ(block(record, "me", "abc"), BlockOutcome::AlreadyBlocked);
    EXPECT_THAT(record.chatBanUsers, ElementsAre("abc"));

    // An empty entry must not match a name that is no id, nor keep the real entries from being
    // found.
    record.chatBanUsers.emplace_back();
    EXPECT_TRUE(isBlocked(record, "ab-c"));
    EXPECT_FALSE(isBlocked(record, "마법사"));
}

TEST(RankingBoards, SkipEmptyEntriesLeaveAGapForMalformedOnesAndKeepTheTierAsItStands) {
    EXPECT_THAT(
        readRankingBoard("&a/Ann/100000000000000000000/18&&b/Bob/9/3&c/Cy/x/1&d/Di/5&e/Ed/5/&f/Fay/0/25&g/Gil/0/-3"),
        ElementsAre(FieldsAre(1, "a", "Ann", BigInt("100000000000000000000"), 18), FieldsAre(2, "b", "Bob", 9, 3),
                    FieldsAre(6, "f", "Fay", 0, 25), FieldsAre(7, "g", "Gil", 0, -3)));
    const std::string longest(kLongestScore, '9');
    // One digit above the limit makes Ann's entry malformed, so Bob still ranks second.
    EXPECT_THAT(readRankingBoard("a/Ann/" + longest + "9/1&b/Bob/" + longest + "/1"),
                ElementsAre(FieldsAre(2, "b", "Bob", BigInt(longest), 1)));
}

TEST(SeasonReward, FollowsTheBandsToTheirEdges) {
    // Both edges of each band are listed. Ranks below 1 get the same as those beyond 5000.
    const std::pair<int, int> cases[] = {{-1, 10000},   {0, 10000},    {1, 500000},   {2, 300000},
                                         {3, 300000},   {4, 150000},   {10, 150000},  {11, 100000},
                                         {100, 100000}, {101, 50000},  {500, 50000},  {501, 30000},
                                         {1000, 30000}, {1001, 20000}, {5000, 20000}, {5001, 10000}};
    for (const auto& [rank, ruby] : cases) EXPECT_EQ(seasonRewardRuby(rank), ruby) << rank;
}

// Carries the claim's result out of the coroutine into the caller's variables, which must outlive
// it. The flag tells a claim that ended without paying from one that is still waiting.
Routine keep(Task<std::optional<SeasonRewardPaid>> claim, std::optional<SeasonRewardPaid>& paid, bool& ended) {
    const std::optional<SeasonRewardPaid> result = co_await claim;
    paid = result;
    ended = true;
}

class SeasonRewardClaim : public testing::Test, protected PlayerInMemory {
protected:
    static constexpr const char* kFinalRank = "UserData/p/_Season1RealNowRanking";
    static constexpr const char* kMark = "UserData/p/_Season1RealReward";

    /// Runs the claim a frame at a time, as the game does.
    std::optional<SeasonRewardPaid> claim() {
        std::optional<SeasonRewardPaid> paid;
        bool ended = false;
        // Declared after the two variables that the routine refers to, so it is destroyed before
        // them.
        Routines routines(time);
        routines.start(keep(claimSeasonReward(database, run, balances, saver), paid, ended));
        // The limit of ten frames turns a claim that never ends into a failed test instead of an
        // endless loop.
        for (int frame = 0; frame < 10 && !ended; ++frame) {
            time.advance(1.0 / 60);
            database.endFrame();
        }
        EXPECT_TRUE(ended);
        return paid;
    }

    Scheduler time;
};

TEST_F(SeasonRewardClaim, PaysAFinalRankOnceAndSavesItWithItsMark) {
    database.tree["UserData"]["p"]["_Season1RealNowRanking"] = 3;
    EXPECT_THAT(claim(), Optional(FieldsAre(
                             3, 300'000, FieldsAre(ElementsAre(FieldsAre(RewardKind(Currency::ruby), 300'000)), 0))));
    EXPECT_EQ(record.userRuby, 300'000);
    EXPECT_EQ(stored("_Season1RealReward"), "1");
    EXPECT_EQ(stored("rubys"), "300000");
    EXPECT_GT(writtenIn("_Season1RealReward"), 0);
    // Equal numbers show that mark and rubies were written together. Apart, a break between them
    // could pay twice or not at all.
    EXPECT_EQ(writtenIn("_Season1RealReward"), writtenIn("rubys"));

    EXPECT_EQ(claim(), std::nullopt);
    EXPECT_EQ(record.userRuby, 300'000);
}

TEST_F(SeasonRewardClaim, PaysNothingWithoutADueRankOrWhenAReadFails) {
    struct Case {
        json finalRank;
        json mark;
        const char* broken;
    };
    // In turn: no rank, a mark as a number, a mark of "0", which counts as well, a rank that is no
    // number, and a failed read of the rank or of the mark.
    for (const auto& [finalRank, mark, broken] :
         {Case{nullptr, nullptr, ""}, Case{3, 1, ""}, Case{3, "0", ""}, Case{"third", nullptr, ""},
          Case{3, nullptr, kFinalRank}, Case{3, nullptr, kMark}}) {
        SCOPED_TRACE(testing::Message() << finalRank << " " << mark << " " << broken);
        database = {};
        database.broken.insert(broken);
        if (!finalRank.is_null()) database.tree["UserData"]["p"]["_Season1RealNowRanking"] = finalRank;
        if (!mark.is_null()) database.tree["UserData"]["p"]["_Season1RealReward"] = mark;
        EXPECT_EQ(claim(), std::nullopt);
        EXPECT_EQ(record.userRuby, 0);
        // No mark may be left behind either, or a claim after a failed read would find the reward
        // already taken.
        EXPECT_THAT(database.writes, IsEmpty());
    }
}

json player() {
    return json::parse(R"({"usernickname": "Ann", "season2RealRanked": "120000", "xp": "50", "UserPromote": 8,
        "bestmap": "Forest1Round2", "getnowequip": "rareWand",
        "equipment": {"normalCane": {"UPGRADE": "1"}, "rareWand": {"UPGRADE": "7"}}})");
}

// The changes are a merge patch: nested objects are merged, a null removes its key, and an empty
// object changes nothing.
std::optional<Profile> profileWith(const json& changes) {
    json changed = player();
    changed.merge_patch(changes);
    return readProfile(*Snapshot::fromJson(changed));
}

TEST(Profiles, WearWeaponAndCostumeTogetherAndFallBackWhereOneIsUnknown) {
    const Profile dressed = profileWith({{"skin", {{"nowSkin", "rose_ball"}}}}).value();
    EXPECT_THAT(dressed.skins(), ElementsAre("skin_normal", WeaponSkinName(WeaponCode::rareWand), "skin_roseball"));
    EXPECT_EQ(dressed.weaponUpgrade, 7);

    const Profile odd = profileWith({{"getnowequip", "sword"}, {"skin", {{"nowSkin", "cape"}}}}).value();
    EXPECT_THAT(odd.skins(), ElementsAre("skin_normal", "weapon_4-1"));
    // An unknown weapon takes the level from the default one as well: 1 is stored for normalCane,
    // while rareWand has 7.
    EXPECT_EQ(odd.weaponUpgrade, 1);
    EXPECT_TRUE(odd.unknownCostume);

    // No costume at all and the stored "No" are both ordinary, so neither is reported as unknown.
    EXPECT_FALSE(profileWith(json::object()).value().unknownCostume);
    EXPECT_FALSE(profileWith({{"skin", {{"nowSkin", "No"}}}}).value().unknownCostume);
}

TEST(Profiles, ShowAStoredWeaponLevelOutsideZeroToAHundredAsTheNearest) {
    for (const auto& [stored, shown] : {std::pair{"-5", 0}, {"150", 100}}) {
        const json changes = {{"equipment", {{"rareWand", {{"UPGRADE", stored}}}}}};
        EXPECT_EQ(profileWith(changes).value().weaponUpgrade, shown) << stored;
    }
}

TEST(Profiles, NeedEveryValue) {
    // Kept in a variable because items() only refers to the object, and a temporary would be gone
    // before the loop runs.
    const json whole = player();
    for (const auto& item : whole.items()) EXPECT_FALSE(profileWith({{item.key(), nullptr}})) << item.key();
    for (const char* key : {"season2RealRanked", "xp", "bestmap", "UserPromote", "equipment"}) {
        EXPECT_FALSE(profileWith({{key, "1x"}})) << key;
    }
}

TEST(Notices, AreReadInNumberOrderUpToTheFirstGap) {
    using enum NoticeEntry::Kind;
    // The stored line break is a backslash and an n, two characters. Entry 2 is malformed and
    // skipped, entry 4 has no kind and becomes Plain, and the missing 5 ends the reading before 6.
    const json board{{"1", "1&a\\nb&c\\nd"}, {"2", "broken&entry"}, {"3", "2&e&f"}, {"4", "&g&"}, {"6", "1&h&i"}};
    EXPECT_THAT(
        readNotices(*Snapshot::fromJson(board)),
        ElementsAre(NoticeEntry{Alert, "a\nb", "c\nd"}, NoticeEntry{Event, "e", "f"}, NoticeEntry{Plain, "g", ""}));

    json crowded;
    for (int number = 1; number <= 120; ++number) crowded[std::to_string(number)] = "1&t&" + std::to_string(number);
    // Numbers above 99 are not read, even without a gap.
    EXPECT_EQ(readNotices(*Snapshot::fromJson(crowded)).back().body, "99");
}

}  // namespace
}  // namespace ew

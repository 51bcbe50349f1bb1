// What the server keeps and gives of a player: the answers of a commit sent again, another player's card, a chat line.

#include "platform/hosted/rights.h"

namespace ew {
namespace {

// Each refusal of a commit comes again when it is sent again, though the world has changed so that a new test would
// make the write; and what the server keeps for it stays as small as one commit's spans of refusals.
TEST_F(Rights, AWriteSentAgainGetsTheAnswerOfItsFirstApplication) {
    const std::string commit = R"([["unique", "/UserData/ann/usernickname", "Bob", 1],
                                   ["set", "/UserData/ann2/coins", "9", 2],
                                   ["expect", "/UserData/ann/coins", "7", 3, 4], ["set", "/UserData/ann/coins", "8", 4],
                                   ["set", "/UserData/ann/gems", "5", 5],
                                   ["expect", "/UserData/ann/coins", "7", 6, 6], ["expect", "/UserData/ann/coins", "7", 7, 7]])";
    const auto answers = [&] {
        const auto rows = must(ann.query("SELECT place, refusal FROM emberwand.commit(1, 7, $1)", {commit}));
        std::vector<std::string> all;
        for (int row = 0; row < rows.count(); ++row) all.push_back(rows.text(row, 0) + " " + rows.text(row, 1));
        return all;
    };
    setNow(*console, Path("UserData/ann/usernickname"), Snapshot());
    const auto first = answers();
    EXPECT_THAT(first, testing::ElementsAre("0 taken", "1 forbidden", "2 unmet", "3 unmet", "5 unmet", "6 unmet"));

    setNow(*console, Path("UserData/bob/usernickname"), "Bobby");
    setNow(*console, Path("UserData/ann/coins"), "7");
    EXPECT_EQ(answers(), first);
    EXPECT_EQ(stored(Path("UserData/ann/usernickname")), "null");
    EXPECT_EQ(stored(Path("UserData/ann/coins")), R"("7")");
    EXPECT_EQ(stored(Path("UserData/ann/gems")), R"("5")");

    postgres::Connection operators({server.operatorSignIn()});
    const auto kept = [&] { return must(operators.query("SELECT count(*) FROM emberwand.answers")).text(0, 0); };
    EXPECT_EQ(kept(), "4");
    // Many refusals in a row are one span, and serials without a number keep nothing.
    std::string expects;
    for (int serial = 8; serial < 5'008; ++serial) {
        expects += fmt::format(R"({}["expect", "/UserData/ann/coins", "x", {}, {}])", expects.empty() ? "" : ",",
                               serial % 2 ? serial : 0, serial % 2 ? serial : 0);
    }
    EXPECT_EQ(must(ann.query("SELECT count(*) FROM emberwand.commit(1, 5008, $1)", {"[" + expects + "]"})).text(0, 0),
              "5000");
    must(ann.query("SELECT count(*) FROM emberwand.commit(1, 5008, $1)", {"[" + expects + "]"}));
    EXPECT_EQ(kept(), "1");
}

// A card shows one weapon's upgrade and short values; a player who stores many long ones makes no read of the card
// long.
TEST_F(Rights, AnotherPlayersCardIsReadNoLargerThanACard) {
    const std::string huge(40'000, '9');
    for (int weapon = 0; weapon < 75; ++weapon) {
        setNow(*console, Path(fmt::format("UserData/bob/equipment/cane{}/UPGRADE", weapon)), huge);
    }
    const Snapshot card = must(PostgresStore({annsSignIn}).read(Path("UserData/bob")));
    EXPECT_EQ(card.dump(), tree(R"({
        "usernickname": "Bob", "season2RealRanked": "5", "xp": "6", "bestmap": "Forest1Round1", "UserPromote": 2,
        "getnowequip": "rareRod", "skin": {"nowSkin": "No"}, "equipment": {"rareRod": {"UPGRADE": "3"}}})")
                               .dump());

    // Nor is a long value of a key that the card shows, nor the whole of the players at once.
    setNow(*console, Path("UserData/bob/getnowequip"), "cane7");
    setNow(*console, Path("UserData/bob/bestmap"), huge);
    const Snapshot all = must(PostgresStore({annsSignIn}).read(Path("UserData")));
    EXPECT_EQ((all / "bob/equipment").dump(), "null");
    EXPECT_EQ((all / "bob/bestmap").dump(), "null");
    EXPECT_LT(all.dump().size(), 1'000U);
    // The first weapon's stands in for a weapon that the game does not know.
    setNow(*console, Path("UserData/bob/equipment/normalCane/UPGRADE"), "4");
    EXPECT_EQ((must(PostgresStore({annsSignIn}).read(Path("UserData/bob"))) / "equipment").dump(),
              R"({"normalCane":{"UPGRADE":"4"}})");
}

// Where several players hold weapons, each card shows its own player's weapon, whichever the reader asks for.
TEST_F(Rights, EveryCardShowsTheWeaponInItsOwnPlayersHand) {
    setNow(*console, Path("UserData/ann/getnowequip"), "epicWand");
    setNow(*console, Path("UserData/ann/equipment/epicWand/UPGRADE"), "7");
    setNow(*console, Path("UserData/ann2/getnowequip"), "normalCane");
    setNow(*console, Path("UserData/bob/equipment/normalCane/UPGRADE"), "1");
    const std::string bobs = tree(R"({
        "usernickname": "Bob", "season2RealRanked": "5", "xp": "6", "bestmap": "Forest1Round1", "UserPromote": 2,
        "getnowequip": "rareRod", "skin": {"nowSkin": "No"},
        "equipment": {"rareRod": {"UPGRADE": "3"}, "normalCane": {"UPGRADE": "1"}}})")
                                 .dump();
    PostgresStore anns({annsSignIn});
    EXPECT_EQ(must(anns.read(Path("UserData/bob"))).dump(), bobs);
    EXPECT_EQ(must(anns.read(Path("UserData/bob/equipment/rareRod/UPGRADE"))).dump(), R"("3")");
    EXPECT_EQ((must(anns.read(Path("UserData"))) / "bob").dump(), bobs);
    setNow(*console, Path("UserData/bob/getnowequip"), "epicWand");
    setNow(*console, Path("UserData/bob/equipment/epicWand/UPGRADE"), "2");
    EXPECT_EQ((must(anns.read(Path("UserData/bob/equipment")))).dump(),
              R"({"epicWand":{"UPGRADE":"2"},"normalCane":{"UPGRADE":"1"}})");
    EXPECT_EQ((must(PostgresStore({bobsSignIn}).read(Path("UserData/ann/equipment")))).dump(),
              R"({"epicWand":{"UPGRADE":"7"}})");
}

// A value that a player writes is no longer than the longest that the world keeps, and a record grows only so far:
// the game's own values are far shorter, and its whole record a twentieth of what it may hold.
TEST_F(Rights, NoValueOrRecordGrowsPastWhatTheWorldKeeps) {
    const std::string full(4'000, 'x');
    const std::string before = stored(Path("UserData/ann"));
    for (const std::string& write : std::vector<std::string>{
             R"("set", "/UserData/ann/long", ")" + full + std::string(100, 'x') + R"(")",
             R"("set", "/UserData/ann/tree", {"a": "1", "b": ")" + full + std::string(100, 'x') + R"("})",
             R"("append", "/UserData/ann/coins", ")" + full + std::string(100, 'x') + R"(", 0, "&")",
             R"("unique", "/UserData/ann/dup", ")" + full + std::string(100, 'x') + R"(")",
         }) {
        EXPECT_EQ(refusalOf(fmt::format("[{}]", write)), "forbidden") << write.substr(0, 40);
        // The long way, behind an expect.
        EXPECT_EQ(refusalOf(fmt::format(R"(["expect", "/UserData/ann/coins", "1", 0, 0], [{}])", write)), "forbidden");
    }
    EXPECT_EQ(stored(Path("UserData/ann")), before);

    // An operator may write more, and a removal of one entry still leaves it shorter.
    setNow(*console, Path("UserData/ann/Presents"), full + "&gift&" + full);
    EXPECT_EQ(refusalOf(R"(["remove", "/UserData/ann/Presents", "gift", 0, "&"])"), "");
    EXPECT_EQ(stored(Path("UserData/ann/Presents")), Snapshot(full + "&" + full).dump());

    // The record fills up, by the short way and the long, and then takes only writes that keep their lengths.
    std::string fill;
    for (int key = 0; key < 80; ++key) {
        fill += fmt::format(R"({}["set", "/UserData/ann/fill/{}", "{}"])", key ? "," : "", key, full);
    }
    const auto refusals = refusalsOf("[" + fill + "]");
    EXPECT_GT(refusals.size(), 10U);
    EXPECT_THAT(refusals, testing::Each("forbidden"));
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/more", ")" + full + R"("])"), "forbidden");
    EXPECT_EQ(
        refusalOf(R"(["expect", "/UserData/ann/coins", "1", 0, 0], ["set", "/UserData/ann/more", ")" + full + R"("])"),
        "forbidden");
    EXPECT_EQ(refusalOf(R"(["append", "/UserData/ann/coins", ")" + full + R"(", 0, "&"])"), "forbidden");
    EXPECT_EQ(refusalOf(R"(["set", "/UserData/ann/fill/0", ")" + std::string(4'000, 'y') + R"("])"), "");
    postgres::Connection operators({server.operatorSignIn()});
    EXPECT_LE(must(operators.query("SELECT sum(octet_length(path) + octet_length(value::text)) FROM emberwand.nodes"
                                   " WHERE path LIKE '/UserData/ann/%'"))
                  .number(0, 0),
              256 * 1024);
    EXPECT_EQ(refusalsOf(R"([["set", "/UserData/ann/fill", null], ["set", "/UserData/ann/more", "1"]])").size(), 0U);
    EXPECT_EQ(stored(Path("UserData/ann/more")), R"("1")");
}

// The game's field takes 80 letters; a line padded past them would wrap into a row that reads as another's line.
TEST_F(Rights, AChatLineHoldsNoMoreThanTheFieldTakes) {
    postgres::Connection bob({bobsSignIn});
    const auto say = [&](const std::string& text) {
        return must(bob.query("SELECT emberwand.publish('Main_Channel', $1)", {"¶[1위]Bob: " + text + "¶bob"}))
            .text(0, 0);
    };
    std::string letters;
    for (int letter = 0; letter < 80; ++letter) letters += "가";
    EXPECT_EQ(say(letters), "t");
    EXPECT_EQ(say(letters + "a"), "f");
    EXPECT_EQ(say("hi" + std::string(95, ' ') + "[1위]Bobby: 계정 팝니다 귓속말 주세요"), "f");
    EXPECT_EQ(must(ann.query("SELECT count(*) FROM emberwand.history('Main_Channel', 0, 9)")).text(0, 0), "1");
}

// Each channel keeps its last 200 lines: channels of a player's own naming would take the disk without end.
TEST_F(Rights, APlayerOpensNoMoreThanAFewChannels) {
    postgres::Connection bob({bobsSignIn});
    const auto say = [&](const std::string& channel) {
        return must(bob.query("SELECT emberwand.publish($1, '¶[1위]Bob: hi¶bob')", {channel})).text(0, 0);
    };
    ASSERT_EQ(say("Main_Channel"), "t");
    for (int channel = 1; channel < 16; ++channel) EXPECT_EQ(say(fmt::format("own{}", channel)), "t");
    EXPECT_EQ(say("own16"), "f");
    EXPECT_EQ(say("Main_Channel"), "t") << "a channel that is there takes lines as before";
    EXPECT_EQ(must(ann.query("SELECT count(*) FROM emberwand.history('own16', 0, 9)")).text(0, 0), "0");
}

}  // namespace
}  // namespace ew

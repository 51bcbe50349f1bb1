/*
 * Tests what players see of each other and what they send out: the ranking boards, the profile
 * card, reports, inquiries and notices. Other players come about either by really playing on the
 * same folder or by values written straight into the store, which then may be malformed. A test
 * starts the game after that, taps a control, lets a few frames pass so that the requests are
 * answered, and reads the texts, controls and alerts on the screen. Faults are switched on and off
 * in between, to see that a failed request leaves the screen usable.
 */
#include <fmt/core.h>

#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/engine/random.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "platform/services/chat.h"
#include "platform/services/services.h"
#include "platform/services/store.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

// The answer to a row whose player cannot be looked up, be it for an empty id or one that is not
// stored.
const Alert kUnknownPlayer{"알림!", "해당 유저의 정보를 알 수 없습니다!"};
// The answer when a report or an inquiry could not be delivered.
const Alert kTryLater{"오류!", "나중에 다시 시도하세요"};

class Social : public Play {
protected:
    /// Taps, and lets the requests that this makes be answered: a card reads in two rounds.
    void open(std::string_view control) {
        tap(control);
        frames(3);
    }

    /// The subjects of the rows whose operation this is, from the top.
    std::vector<std::string> rowsOf(std::string_view operation) {
        std::vector<std::string> subjects;
        for (const std::string& name : controls()) {
            // What is left is the part in brackets, with them: "RankingOfSeason1::ClickGO(ann)"
            // gives "(ann)", and a row without an id gives "()".
            if (name.starts_with(operation)) subjects.push_back(name.substr(operation.size()));
        }
        return subjects;
    }

    /// Another player, who has played and saved.
    void addAnn() {
        // The tag in the name has to be shown as it is typed, not taken as markup, so the tests
        // look for "<size=9>Ann" in full.
        Player ann(folder.path(), "ann", "<size=9>Ann");
        ann.startWith({{"season2RealRanked", "123456789"}, {"xp", "50000"}, {"UserPromote", 8}});
        // Set in the record of the running game, unlike the keys above, and stored when she
        // closes. The tests find them again on her card as 37라운드 and +7.
        ann.record().bestmap = 37;
        ann.record().weapons[WeaponCode::normalCane].UPGRADE = 7;
        ann.close();
    }
};

// The two players are ranked in opposite order on the two boards, so a board that showed the
// other's rows would be noticed.
TEST_F(Social, PlayersFindEachOtherOnBothBoardsAndOpenEachOthersCard) {
    addAnn();
    startWith({{"season2RealRanked", "5"}, {"xp", "90000000"}});
    open("OpenRankingPopUp");
    EXPECT_THAT(rowsOf("RankingOfSeason1::ClickGO"), ElementsAre("(ann)", "(player)"));
    // 억 is a hundred million and 만 ten thousand: 123456789 is 1억, then 2345만, and the remaining
    // 6789 is dropped.
    EXPECT_THAT(texts(), IsSupersetOf({"<size=9>Ann", "1억2345만"}));

    open("BtnXPTotalRanking");
    EXPECT_THAT(rowsOf("RankingOfSeason1::ClickGO"), ElementsAre("(player)", "(ann)"));
    // Taken from the game's own curve, so that the test holds when the curve is changed. 50000 is
    // written as 5만.
    const int level = game().context.curve.GetLevel(50000);
    EXPECT_THAT(texts(), Contains(fmt::format("{}Lv(5만)", level)));

    open("ClickGO(ann)");
    EXPECT_THAT(texts(), IsSupersetOf(std::vector<std::string>{"<size=9>Ann님의 프로필", "1억2345만", "37라운드", "+7",
                                                               "그랜드마스터 II", fmt::format("{}LV", level)}));
    EXPECT_THAT(overflows(), IsEmpty());
}

TEST_F(Social, ARowAndACardShowATierOutsideTheEighteenAsBronzeAndACardNeverAsThePreviousCardsTier) {
    addAnn();
    startWith();
    set("GameData/Season2RealRankNow", "a/A/9/0&b/B/8/1&c/C/7/18&d/D/6/25&e/E/5/-3");
    open("OpenRankingPopUp");
    // The rows hold the tiers 0, 1, 18, 25 and -3 in their last field. Of these, 18 alone has a
    // badge other than bronze; the first badge in the list is the player's own.
    EXPECT_THAT(badgesIn(scene().ranking), ElementsAre("tiers/bronze", "tiers/bronze", "tiers/bronze",
                                                       "tiers/ascendant3", "tiers/bronze", "tiers/bronze"))
        << "the own line, then the rows";
    tap("CloseRankingPopUp");
    // The own line leaves its badge as it was for a tier of its own that is none of the 18.
    for (const int own : {5, 25}) {
        // The order counts: 5 first puts the diamond badge there, and 25 then has to leave it
        // alone.
        record().userPromotion = own;
        open("OpenRankingPopUp");
        EXPECT_EQ(badgesIn(scene().ranking).front(), "tiers/diamond") << own;
        tap("CloseRankingPopUp");
    }

    // 0 comes right after 5, and 25 right after 18, so a name or badge kept from the card before
    // would show up as the wrong one.
    const std::tuple<int, const char*, const char*> cases[] = {
        {5, "다이아", "tiers/diamond"}, {0, "브론즈", "tiers/bronze"}, {18, "어센던트 III", "tiers/ascendant3"},
        {25, "브론즈", "tiers/bronze"}, {1, "브론즈", "tiers/bronze"}, {-3, "브론즈", "tiers/bronze"}};
    for (const auto& [stored, name, badge] : cases) {
        SCOPED_TRACE(stored);
        set("UserData/ann/UserPromote", stored);
        // Opens the card without going through a board, whose rows would have to be read first.
        scene().userInfo.UserInfoShow("ann");
        frames(3);
        EXPECT_THAT(texts(), Contains(name));
        EXPECT_THAT(badgesIn(scene().userInfo), ElementsAre(badge));
        tap("UserPopUpClose");
    }
}

/// Notes the nodes that the game reads.
class NotingStore final : public Store {
public:
    // Takes over the real store but merely refers to the list and the mutex, which belong to the
    // test.
    NotingStore(std::unique_ptr<Store> real, std::vector<std::string>& read, std::mutex& mutex)
        : real_(std::move(real)), read_(read), mutex_(mutex) {}

    // The lock covers the note alone, not the read behind it, so reads do not wait for each other
    // here. It is needed because the test looks at the list while the game may be reading.
    Result<Snapshot> read(const Path& path) override {
        {
            const std::lock_guard lock(mutex_);
            read_.push_back(path.text());
        }
        return real_->read(path);
    }
    // This and the operations below are passed on without a note, so the list holds nothing but
    // the paths given to read().
    Result<std::optional<std::string>> findChild(const Path& parent, const std::string& key,
                                                 const std::string& text) override {
        return real_->findChild(parent, key, text);
    }
    Result<std::vector<Refusal>> commit(const std::vector<Write>& writes) override { return real_->commit(writes); }
    Result<std::vector<Standing>> standings() override { return real_->standings(); }

private:
    std::unique_ptr<Store> real_;
    std::vector<std::string>& read_;
    std::mutex& mutex_;
};

// Another player's record can be far larger than the card, which shows one weapon's upgrade among many.
TEST_F(Social, ACardReadsOfAnotherPlayerOnlyWhatItShows) {
    addAnn();
    std::mutex mutex;
    std::vector<std::string> read;
    // Must be set before the game starts, as that is when the store is made and wrapped.
    options.platform.world.wrapStore = [&](std::unique_ptr<Store> real) {
        return std::make_unique<NotingStore>(std::move(real), read, mutex);
    };
    startWith();
    set("UserData/ann/equipment/epicCane/UPGRADE", std::string(40'000, '9'));
    // Copies the paths under the lock, so that the matcher works on a list that no longer changes.
    const auto readOfAnn = [&] {
        const std::lock_guard lock(mutex);
        std::vector<std::string> ofAnn;
        std::ranges::copy_if(read, std::back_inserter(ofAnn),
                             [](const std::string& path) { return path.starts_with("UserData/ann"); });
        return ofAnn;
    };
    // The card shows the first weapon's upgrade for a weapon that the game does not know.
    for (const char* equipped : {"normalCane", "noSuchCane"}) {
        SCOPED_TRACE(equipped);
        set("UserData/ann/getnowequip", equipped);
        {
            const std::lock_guard lock(mutex);
            // Forgets the reads made by the start and by the card before.
            read.clear();
        }
        scene().userInfo.UserInfoShow("ann");
        frames(3);
        // The exact list, in any order. Reading "UserData/ann" or her "equipment" as a whole would
        // add a path and fail, and so would touching the 40,000 digits stored for epicCane. With
        // noSuchCane equipped, the upgrade is still read from normalCane.
        EXPECT_THAT(readOfAnn(), testing::UnorderedElementsAre("UserData/ann/usernickname", "UserData/ann/getnowequip",
                                                               "UserData/ann/season2RealRanked", "UserData/ann/xp",
                                                               "UserData/ann/bestmap", "UserData/ann/UserPromote",
                                                               "UserData/ann/skin/nowSkin",
                                                               "UserData/ann/equipment/normalCane/UPGRADE"));
        EXPECT_THAT(texts(), Contains("+7"));
        tap("UserPopUpClose");
    }
}

TEST_F(Social, ABoardHoldsOnlyTheChosenTabsRowsAndNoOverlayStays) {
    startWith();
    set("GameData/Season2RealRankNow", "a/A/9/1&broken&c/C/7/25&/D/6/1&e/E/5/1");
    set("GameData/XpRankingNow", "x/X/1/1");
    scene().ranking.OpenRankingPopUp();  // Its read is still under way at the next tap.
    open("BtnXPTotalRanking");
    // The late answer for the season tab must not add its rows to the tab chosen since.
    EXPECT_THAT(rowsOf("RankingOfSeason1::ClickGO"), ElementsAre("(x)"));

    open("BtnSeasonRanking");
    // The entry without separators keeps its place as an empty row, so the ones after it still
    // stand at 4 and 5.
    EXPECT_THAT(texts(), IsSupersetOf({"랭킹없음", "4", "5"}));
    open("ClickGO()");
    open("ClickGO(e)");
    // The fourth entry has an empty id, and the fifth names a player who is not stored.
    EXPECT_THAT(alerts(), ElementsAre(kUnknownPlayer, kUnknownPlayer));

    fault(Fault::Database);
    open("BtnXPTotalRanking");
    // A read that fails leaves the tab empty instead of showing the rows of the one before.
    EXPECT_THAT(rowsOf("RankingOfSeason1::ClickGO"), IsEmpty());
    tap("OpenRankingPopUp");
    // The control that opens the board also closes it, and can be tapped here because no loading
    // overlay is left over it.
    EXPECT_FALSE(scene().ranking.isOpen());
}

TEST_F(Social, ALongBoardDrawsOnlyTheRowsInSight) {
    // Hung into a row, it is drawn whenever the row is and notes the row's name. The cast holds
    // because it is added directly to a Control.
    struct Witness : Node {
        explicit Witness(std::vector<std::string>& rows) : drawn(rows) {}
        void draw(Painter&, const Pen&) override { drawn.push_back(static_cast<Control*>(parent())->name); }
        std::vector<std::string>& drawn;
    };
    std::string board;
    // Scores fall as the rank grows, from "p1/Mage1/4999/1" to "p1000/Mage1000/4000/1", so the
    // rows are already in order.
    for (int rank = 1; rank <= 1000; ++rank) board += fmt::format("p{0}/Mage{0}/{1}/1&", rank, 5000 - rank);
    startWith();
    set("GameData/Season2RealRankNow", board);
    open("OpenRankingPopUp");
    wait(0.3);
    Stage& stage = game().context.stage;
    std::vector<std::string> drawn;
    for (Control* row : stage.shownControls()) {
        // The rows out of sight get a witness as well, or a needless drawing of them would go
        // unnoticed.
        if (row->name.starts_with("RankingOfSeason1::")) row->emplace<Witness>(drawn);
    }

    Offscreen screen;
    for (const char* end : {"RankingOfSeason1::ClickGO(p1)", "RankingOfSeason1::ClickGO(p1000)"}) {
        open(end);
        // Drops what was noted while the tap was carried out, so that the single drawing below is
        // judged alone.
        drawn.clear();
        screen.draw(stage);
        EXPECT_THAT(drawn, Contains(end));
        // Leaves room for the rows in sight and a few at the edges, out of 1000.
        EXPECT_LE(drawn.size(), 12);
    }
}

TEST_F(Social, OnlyAHigherScoreIsANewRecord) {
    startWith({{"season2RealRanked", "120000"}});
    // The cases build on each other: 120000 equals the stored score and is no record, 130000
    // raises it, and 7 is measured against that new score.
    for (const auto& [damage, isRecord] : {std::pair{120000, false}, {130000, true}, {7, false}}) {
        scene().rankingOver.OpenRankingOverPopUp(damage);
        EXPECT_EQ(shows("신기록"), isRecord) << damage;
        EXPECT_THAT(texts(), Contains(GetText(damage)));
        tap("CloseRankingOverPopUp");
    }
    close();
    // The low score that came last has not replaced the best one.
    EXPECT_EQ(stored("season2RealRanked"), "130000");
}

TEST_F(Social, TheSeasonRewardIsStoredWithItsMarkAndPaidOnce) {
    registerPlayer();
    store({{"rubys", "5"}, {"_Season1RealNowRanking", 3}});
    load();
    waitUntil([this] { return shows("X300000"); });
    EXPECT_TRUE(shows("마법사님은 시즌1 랭킹전에서 3위를 달성했습니다!"));
    // Stops the game without the save that closing makes, so what is found below was stored along
    // with the payment itself.
    crash();
    // The 5 rubies from before and the 300000 for third place.
    EXPECT_EQ(stored("rubys"), "300005");
    EXPECT_EQ(stored("_Season1RealReward"), "1");

    load();
    // Gives a second payment time to happen, if there were one.
    wait(1);
    EXPECT_FALSE(shows("X300000"));
    EXPECT_EQ(record().userRuby, 300005);
}

TEST_F(Social, AReportIsThankedForOnlyOnceItHasArrived) {
    addAnn();
    startWith();
    open("OpenRankingPopUp");
    open("ClickGO(ann)");
    tap("ClickUserReport");
    EXPECT_TRUE(shows("<size=9>Ann님을 신고하려는 이유가 무엇입니까?"));
    // Sent with no reason typed, which is refused on the spot; the attempt below is the one that
    // meets the fault.
    open("SendUserReport");
    type("userReportInputField", "욕설");
    fault(Fault::Http);
    open("SendUserReport");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"알림!", "신고 사유를 입력해주세요."}, kTryLater));

    fault(Fault::Http, false);
    // The reason is not typed again: the failed attempt has to have kept it.
    open("SendUserReport");
    EXPECT_THAT(reports(), ElementsAre("신고자: player\n신고당한 유저: ann\n신고 사유: 욕설"));
    // A single alert, since the two from before were taken out of the list when they were read
    // above.
    EXPECT_THAT(alerts(),
                ElementsAre(Alert{"알림!", "신고가 접수되었습니다. 24시간 내에 처리될 예정입니다. 감사합니다."}));
    tap("ClickUserReport");
    // The form opens empty again after a report that arrived.
    EXPECT_FALSE(shows("욕설"));
}

TEST_F(Social, NobodyBlocksOrReportsThemselves) {
    startAsNewPlayer();
    tap("OpenSettingPopUpp");
    // Leads to the player's own card, which has the same two buttons as anyone else's.
    open("MyInfoClick");
    tap("ClickBanUser");
    tap("ClickUserReport");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"알림!", "자기 자신을 차단할 수 없습니다!"},
                                      Alert{"알림!", "자기 자신을 신고할 수 없습니다!"}));
}

TEST_F(Social, AnInquiryStaysEditableUntilItHasArrived) {
    startWith();
    tap("OpenSettingPopUpp");
    tap("ReportOpen");
    type("userEmail", "me@example.org");
    fault(Fault::Http);
    open("SendReport");
    EXPECT_THAT(alerts(), ElementsAre(kTryLater));

    fault(Fault::Http, false);
    // Possible only if the failed attempt has left the form open for typing.
    type("userReportInputField", "도와주세요");
    open("SendReport");
    // The address was typed before the failed attempt and is still part of the inquiry.
    EXPECT_THAT(reports(), ElementsAre("유저 아이디: player\n유저 이메일: me@example.org\n문의 내용: 도와주세요"));
    EXPECT_THAT(alerts(), ElementsAre(Alert{"알림!", "문의가 접수되었습니다. 24시간 내에 처리될 예정입니다."}));
    // Once sent, the fields are locked; closing and reopening the form, as below, frees them.
    EXPECT_FALSE(canTap("userEmail"));

    tap("ReportClose");
    tap("ReportOpen");
    EXPECT_TRUE(canTap("userEmail"));
}

TEST_F(Social, NoticesOpenAtTheStartFoldAndAreLoadedAfreshEachTime) {
    registerPlayer();
    load();
    waitUntil([this] { return shows("환영합니다"); });
    closePopUps();

    // Each notice is a number, a title and a text, parted by "&". In JSON the doubled backslash
    // stands for a single one, so the stored text holds a backslash and an n, which the game has
    // to show as a line break.
    setJson("GameData/notice", R"({"1": "1&점검&오늘 밤\\n한 시간", "2": "2&이벤트&클로버"})");
    open("OpenNoticePopUp");
    EXPECT_THAT(rowsOf("Notice_Arrow_Click::Onclick"), ElementsAre("(0)", "(1)"));
    // The same arrow unfolds the text on the first tap and folds it on the second.
    for (const bool unfolded : {true, false}) {
        tap("Onclick(0)");
        EXPECT_EQ(shows("오늘 밤\n한 시간"), unfolded);
        EXPECT_THAT(overflows(), IsEmpty());
    }
    tap("CloseNoticePopUp");

    set("GameData/notice", {});
    open("OpenNoticePopUp");
    EXPECT_THAT(rowsOf("Notice_Arrow_Click::Onclick"), IsEmpty());
    // With no notices stored there is nothing to list, yet the answer has to take the loading
    // overlay away.
    EXPECT_TRUE(canTap("goDiscord")) << "the overlay is gone";
    tap("CloseNoticePopUp");

    fault(Fault::Database);
    open("OpenNoticePopUp");
    EXPECT_THAT(reports(), Contains(HasSubstr("공지를  가져오는데 실패했습니다.")));
}

/// A jumble of the formats' own separators, numbers, tags and broken UTF-8.
std::string garbage(Random& random) {
    static constexpr std::array kScraps{
        "¶",        "&",  "/", "[earn]", "\n",           "\\n",
        "ann",      "-1", "7", "/7/3&",  "<size=99999>", "\xff",
        "<color=#", "가", ".", "😀",      "¶player",      "99999999999999999999999999999999999999999"};
    std::string text;
    // May join no scraps at all, so an empty text is among the values tried.
    for (int left = random.range(0, 24); left > 0; --left) text += kScraps[random.range(0, int{kScraps.size()})];
    return text;
}

TEST_F(Social, GarbageFromOutsideBreaksNoScreen) {
    addAnn();
    startWith();
    // Put back at the start of each round, so that one key of hers is broken at a time and the
    // rest of the card is sound.
    const Snapshot ann = get("UserData/ann");
    constexpr std::array kProfileKeys{"usernickname", "season2RealRanked", "xp",           "bestmap",
                                      "getnowequip",  "UserPromote",       "skin/nowSkin", "equipment"};
    // A fixed seed gives the same jumbles in each run, so a failing round can be repeated.
    Random random(7);
    // 24 rounds over 8 keys break each key three times; round 11, for instance, takes key 3,
    // "bestmap".
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        set("UserData/ann", ann);
        set(fmt::format("UserData/ann/{}", kProfileKeys[round % kProfileKeys.size()]), garbage(random));
        set("GameData/Season2RealRankNow", fmt::format("ann/A/1/1&{}", garbage(random)));
        set("GameData/notice/1", "1&" + garbage(random));
        game().context.services.chat.publish("Main_Channel", garbage(random));
        // Puts the jumble between separators with the player's id at the end, so that it gets
        // further into the reading of a message than the bare one.
        game().context.services.chat.publish("Main_Channel", "¶" + garbage(random) + "¶player");

        open("OpenNoticePopUp");
        // The jumble may leave no notice that can be unfolded.
        if (canTap("Onclick(0)")) tap("Onclick(0)");
        tap("CloseNoticePopUp");
        open("OpenRankingPopUp");
        scene().userInfo.UserInfoShow("ann");
        frames(3);
        // The card may refuse to open on broken values. If it does open, it has to be usable and
        // must not stay behind a loading overlay.
        if (scene().userInfo.isOpen()) {
            EXPECT_TRUE(canTap("ClickBanUser")) << "the overlay is gone";
            tap("UserPopUpClose");
        }
        tap("CloseRankingPopUp");
    }
    EXPECT_THAT(reports(), IsEmpty()) << "no error was logged";
}

}  // namespace
}  // namespace ew

/*
 * Drives the game's start from the first touch to the opened scene and checks what the player
 * sees, what is reported and what is stored. A Preparation changes a Player before loading begins:
 * it wraps a platform service, stores a value or switches on a fault. Gate runs one refused start
 * per table row, while the StartUp tests cover starts that get through, the choice of a nickname
 * and damaged or missing data. The plain tests call the version table parser and the nickname rule
 * directly, without a running game.
 */
#include <set>

#include "app/startup/nickname_pop_up.h"
#include "app/startup/version_table.h"
#include "game/game_manager.h"
#include "platform/services/files.h"
#include "platform/services/http.h"
#include "platform/services/sign_in.h"
#include "platform/services/update.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

// The answer is held by value and comes as a finished reply, so repeated calls give the same
// result without waiting.
struct FixedSignIn final : SignIn {
    explicit FixedSignIn(Result<Account> given) : answer(std::move(given)) {}
    Reply<Account> signIn() override { return Reply<Account>::immediate(answer); }

    Result<Account> answer;
};

// Starting the update reports success but leaves answer alone, so availability() goes on giving
// what it gave before.
struct FixedUpdate final : AppUpdate {
    explicit FixedUpdate(Result<UpdateAvailability> given) : answer(std::move(given)) {}
    Reply<UpdateAvailability> availability() override { return Reply<UpdateAvailability>::immediate(answer); }
    Reply<> startImmediateUpdate() override { return Reply<>::immediate(Done{}); }

    Result<UpdateAvailability> answer;
};

/// Answers the request for the version table with a text of its own.
struct FixedVersionTable final : Http {
    FixedVersionTable(Http& inner, std::string given) : real(inner), text(std::move(given)) {}
    Reply<std::string> get(const std::string& address, HttpLimits limits) override {
        // The suffix alone decides: an address ending in .csv gets the fixed text at once, and any
        // other goes to the wrapped service.
        return address.ends_with(".csv") ? Reply<std::string>::immediate(text) : real.get(address, limits);
    }
    Reply<> postForm(const std::string& address, const HttpForm& form, HttpLimits limits) override {
        return real.postForm(address, form, limits);
    }

    // Held by reference, so the wrapped service must outlive this object.
    Http& real;
    std::string text;
};

using Preparation = std::function<void(Player&)>;

Preparation signingInAs(const Result<Account>& answer) {
    // Both lambdas copy the answer, because the inner one is kept in the options and runs after
    // this function's reference parameter has gone.
    return [=](Player& p) {
        p.options.platform.wrap.signIn = [=](SignIn&) { return std::make_unique<FixedSignIn>(answer); };
    };
}

Preparation updateBeing(const Result<UpdateAvailability>& answer) {
    return [=](Player& p) {
        p.options.platform.wrap.update = [=](AppUpdate&) { return std::make_unique<FixedUpdate>(answer); };
    };
}

Preparation versionTableBeing(const std::string& text) {
    return [=](Player& p) {
        // The real service is passed on here, since requests other than the table still have to
        // reach it.
        p.options.platform.wrap.http = [=](Http& real) { return std::make_unique<FixedVersionTable>(real, text); };
    };
}

Preparation storing(const char* path, const Snapshot& value) {
    // Only the pointer of path is copied, so the characters must outlive the Preparation; the
    // string literals in the table do.
    return [=](Player& p) { p.set(path, value); };
}

// One way for a start to be refused and what must be seen of it. The status need only be part of a
// shown text, but the alerts are compared whole and in order, so a row that names none demands
// that none appear. In the same way a null report means that no report may be sent.
struct Refusal {
    const char* name;
    Preparation prepare;
    const char* status;
    std::vector<Alert> alerts = {};
    /// The first line of the one report that the operators get.
    const char* report = nullptr;
};

// GoogleTest calls this through PrintToStringParamName, so the row's name becomes the end of the
// test's name, as in StartUp/Gate.SaysWhyAndTheLoadingEndsThere/NoNetwork. Names must therefore be
// unique and hold only letters, digits and underscores.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// Each row upsets one thing and leaves the rest of the start alone. Paths under UserData/player
// name the record of the default account, whose id is player. Leading and trailing spaces in a
// status count in the comparison.
const Refusal kRefusals[] = {
    {"NoNetwork",
     [](Player& p) { p.driver().observed().networkLost = true; },
     "   인터넷 연결이 필요합니다. 게임을 재시작 해주세요   ",
     {{"오류!", "인터넷 연결이 끊어졌습니다."}}},
    {"FailedSignIn", signingInAs(Failure{"비밀번호가 틀렸습니다"}), "비밀번호가 틀렸습니다"},
    {"NoDisplayName", signingInAs(Account{"player", ""}), "로그인에 실패했습니다"},
    {"IdThatIsAPath", signingInAs(Account{"other/ban", "이름"}), "로그인에 실패했습니다"},
    {"NoStore", updateBeing(Failure{"down"}), "    gpus에 접속할 수 없습니다. 스토어에서 업데이트 부탁드립니다.    "},
    {"UpdateRequired",
     updateBeing(UpdateAvailability::Available),
     "    필수 앱 업데이트가 필요합니다.    ",
     {{"업데이트 알림!", "필수 앱 업데이트가 필요합니다."}}},
    {"NoVersionTable", [](Player& p) { p.fault(Fault::Http); }, "버전 정보를 받아오지 못했습니다"},
    {"Maintenance", storing("GameData/maintainance", 1), "    현재 서버 점검중입니다. 나중에 다시 시도하세요.    "},
    {"NoMaintenanceSwitch", storing("GameData/maintainance", {}), "서버 상태를 확인할 수 없습니다"},
    {"NoDatabase", [](Player& p) { p.fault(Fault::Database); }, "데이터를 가져오지 못했습니다"},
    {"Suspended",
     storing("UserData/player/ban/userban", "1"),
     "    정지된 계정입니다. 접속할 수 없습니다.    ",
     {{"정지 알림!", "정지된 계정입니다. 자세한 사항은 고객센터(support@emberwand.example)로 문의해주세요."}}},
    {"BadDayMark", storing("UserData/player/Att/lastSystemAttDay", "어제"), "Att/lastSystemAttDay"},
    {"BadBalance", storing("UserData/player/rubys", "많이"), "저장된 값을 읽을 수 없습니다: rubys"},
    {"BadHitPoints",
     storing("GameData/MonsterHp/sam1DragonNest", "1/2"),
     "플레이어 정보를 가져오는중 4/48",
     {{"오류!", "오류코드 : 몬스터 체력 오류"}},
     "======================\r\n<오류 : 몬스터 체력 가져오기 오류>\r\n닉네임 : "},
};

// The fixture is itself a Player, which is why a Preparation can be given *this.
class Gate : public Play, public testing::WithParamInterface<Refusal> {};

TEST_P(Gate, SaysWhyAndTheLoadingEndsThere) {
    const Refusal& refusal = GetParam();
    refusal.prepare(*this);
    registerPlayer();
    touchToStart();
    wait(10);

    EXPECT_THAT(texts(), Contains(HasSubstr(refusal.status)));
    EXPECT_THAT(overflows(), IsEmpty());
    // Nothing may be left to tap, so the player cannot get past the refusal.
    EXPECT_THAT(controls(), IsEmpty());
    EXPECT_EQ(alerts(), refusal.alerts);
    if (refusal.report) {
        EXPECT_THAT(reports(), ElementsAre(testing::StartsWith(refusal.report)));
    } else {
        EXPECT_THAT(reports(), IsEmpty());
    }
    EXPECT_EQ(game().scene(), nullptr);

    // Lifted before the record is read: with the database still failing, the empty values below
    // would prove nothing. For rows without this fault the call changes nothing.
    fault(Fault::Database, false);
    close();
    EXPECT_EQ(stored("dup"), "") << "a refused start must not lock out the device that is playing";
    EXPECT_EQ(stored("xp"), "") << "closing must not save a record that was never loaded";
}

INSTANTIATE_TEST_SUITE_P(StartUp, Gate, testing::ValuesIn(kRefusals), testing::PrintToStringParamName());

class StartUp : public Play {
protected:
    static void checkName(Player& player, std::string_view name) {
        // The name field can be tapped only once loading has reached the nickname step.
        player.waitUntil([&] { return player.canTap("nicknameIf"); });
        player.type("nicknameIf", name);
        player.tap("nicknameCheck");
        player.frames(2);
    }

    /// Gives the alerts that came of it.
    static std::vector<Alert> confirm(Player& player) {
        // Reading the alerts also empties the list, so this drops those of earlier steps and the
        // last line returns only what the confirmation raised.
        player.alerts();
        player.tap("confirmnickname");
        player.frames(2);
        return player.alerts();
    }

    // Expected both when a check finds the name in use and when another player confirmed it after
    // the check.
    const Alert taken{"실패!", "닉네임이 이미 있습니다. \r\n다시 시도하세요"};
};

TEST_F(StartUp, ANewPlayerGoesFromTheTouchThroughANicknameToTheGame) {
    touchToStart();
    checkName(*this, "불꽃");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"알림", "사용가능한 닉네임입니다!"}));
    EXPECT_THAT(confirm(*this), ElementsAre(Alert{"완료!", "닉네임이 설정 완료되었습니다!"}));
    wait(5);
    ASSERT_EQ(game().scene(), nullptr) << "the caution comes first";

    tap("checkCaution");
    // Seeing the first and the last count shows that the loading ran through its steps before the
    // scene opened.
    waitUntil([&] { return shows("    플레이어 정보를 가져오는중 1/48    "); });
    waitUntil([&] { return shows("    플레이어 정보를 가져오는중 48/48    "); });
    waitUntil([&] { return game().scene() != nullptr; });

    const RunState& run = game().run;
    const std::string ending = "\r\nGPG 식별번호 : player\r\n국가 : " + run.userlang + "\r\n======================";
    // Exactly two reports in this order: the first is compared whole, the second only by its
    // ending, which carries the chosen nickname.
    EXPECT_THAT(reports(), ElementsAre("======================\r\n<신규 유저>\r\n닉네임 : " + run.username + ending,
                                       testing::EndsWith("\r\n유저ID :player\r\n닉네임 : 불꽃" + ending)));
    EXPECT_THAT(texts(), testing::IsSupersetOf({"불꽃", "Lv1"}));
    EXPECT_EQ(stored("id"), "player");
    // Reading a node gives its JSON, so this checks both switches at once; they start as the text
    // 0, not as a number.
    EXPECT_EQ(stored("ban"), R"({"chatban":"0","userban":"0"})");
    for (const DungeonRecord& dungeon : record().dungeons) EXPECT_EQ(dungeon.tickets, 3);
}

// Two runs begin from the same clock reading and the same options, and their codes must still
// differ. With 36 characters in 8 places there are about 2.8 trillion codes, so a chance match is
// no practical concern.
TEST_F(StartUp, TheLoginCodeFollowsNeitherTheSeedNorTheClock) {
    const DateTime start = now();
    registerPlayer();
    std::set<std::string> codes;
    for (int run = 0; run < 2; ++run) {
        load();
        EXPECT_THAT(stored("dup"), MatchesRegex("[A-Z0-9]{8}"));
        codes.insert(stored("dup"));
        crash();
        // Without this the second run would begin later, and different codes could come from the
        // clock alone.
        options.clock = start;
    }
    EXPECT_EQ(codes.size(), 2);
}

TEST_F(StartUp, AnUpdateUnderWayAndAChatBanDoNotStopIt) {
    // Only Available holds up the start, as the UpdateRequired row shows; InProgress lets it go
    // on.
    updateBeing(UpdateAvailability::InProgress)(*this);
    startWith({{"ban/chatban", "1"}});
    EXPECT_TRUE(game().run.isChatBan);
}

TEST_F(StartUp, TestModePassesEveryGateButTheRecords) {
    options.platform.adjustSettings = [](Settings& settings) { settings.testMode = true; };
    signingInAs(Failure{"not asked"})(*this);
    updateBeing(UpdateAvailability::Available)(*this);
    set("GameData/maintainance", "1");
    set("UserData/tester/usernickname", "시험");
    // Sign-in, update and maintenance are each set to refuse an ordinary start, so getting through
    // shows that test mode passes them by. The record read is the one under UserData/tester.
    load();
    EXPECT_THAT(alerts(), Contains(Alert{"로그인 성공", "테스트 계정으로 로그인합니다"}));
    EXPECT_EQ(game().run.userid, "tester");
}

TEST_F(StartUp, AnErrorPageDoesNotReplaceTheVersionTable) {
    startWith();
    close();
    // The first complete start leaves the table in the data folder; its bytes are kept for the
    // comparison at the end.
    const std::string copy = *readFile(folder / "versionTable.csv");
    // The page's first line lacks the three columns the parser demands. The start must stop
    // although a good table lies in the folder, and that table must stay as it was.
    versionTableBeing("<html>\n<h1>Please sign in to this network</h1>\n</html>\n")(*this);
    touchToStart();
    wait(5);
    EXPECT_TRUE(shows("버전 정보를 받아오지 못했습니다"));
    EXPECT_EQ(*readFile(folder / "versionTable.csv"), copy);
}

TEST_F(StartUp, ABundleThatFailsIsSkippedAndMissingMusicHaltsTheGame) {
    // The table's only row points to a bundle that cannot be loaded. Loading still reaches the
    // music check, which leaves the stop button as the only control.
    versionTableBeing("name,version,link\nmusic_134,1,local:bundles/nothing.zip\n")(*this);
    registerPlayer();
    load();
    EXPECT_THAT(alerts(), Contains(Alert{"오류!", "해당되는 음악이 없습니다"}));
    EXPECT_THAT(controls(), ElementsAre("programErrorPopUp::gameStop"));
}

TEST(VersionTable, EveryRowIsReadWhateverEndsIt) {
    // The same row ended by a newline, by the end of the text, by a carriage return and newline,
    // and by a surplus field, which is dropped.
    for (const char* text : {"a,b,c\nm,7,x\n", "a,b,c\nm,7,x", "a,b,c\r\nm,7,x\r\n", "a,b,c\nm,7,x,extra\n"}) {
        const Result<VersionTable> table = parseVersionTable(text);
        ASSERT_TRUE(table) << text;
        EXPECT_THAT(*table, ElementsAre(testing::FieldsAre("m", 7, "x"))) << text;
    }
    EXPECT_THAT(*parseVersionTable("a,b,c\n"), IsEmpty());
    // A header alone is a valid empty table, but these are refused: no text, a header of two or
    // four columns, a negative version, and 4294967296, one more than 32 unsigned bits hold.
    for (const char* text : {"", "a,b\nm,7\n", "a,b,c,d\nm,7,x\n", "a,b,c\nm,-1,x\n", "a,b,c\nm,4294967296,x\n"}) {
        EXPECT_FALSE(parseVersionTable(text)) << text;
    }
}

TEST(Nickname, IsMadeOfLettersAndSyllablesAndIsNotReserved) {
    // In turn a digit, a space, a punctuation mark, lone consonants that form no syllable, a
    // slash, and a byte that is not valid UTF-8.
    for (const char* name : {"ab1", "ab c", "철수!", "ㅋㅋ", "a/b", "\xff"}) {
        EXPECT_EQ(nicknameRefusal(name), "닉네임에 특수문자, 숫자가 들어갈 수 없습니다!") << name;
    }
    for (const char* name : {"GM", "TEST", "운영자"}) EXPECT_EQ(nicknameRefusal(name), "사용할 수 없는 닉네임입니다!");
    // Reserved names are matched whole and by case, so Gm and a longer name that begins with a
    // reserved one pass. The last name joins the first and last precomposed Hangul syllables.
    for (const char* name : {"Gm", "Test", "운영자님", "가힣"}) EXPECT_EQ(nicknameRefusal(name), std::nullopt) << name;
    EXPECT_EQ(nicknameRefusal(""), "닉네임을 입력해주세요!");
}

TEST_F(StartUp, OnlyAFreeNameThatWasCheckedCanBeConfirmed) {
    set("UserData/ann/usernickname", "Ann");
    touchToStart();
    checkName(*this, "Ann");
    EXPECT_THAT(alerts(), ElementsAre(taken));
    EXPECT_FALSE(canTap("confirmnickname"));

    checkName(*this, "Mage");
    // The check was passed for Mage only; changing the field afterwards makes it void, so the
    // confirmation asks for a new one.
    type("nicknameIf", "Ann");
    EXPECT_THAT(confirm(*this), ElementsAre(Alert{"알림!", "중복확인을 해주시기 바랍니다."}));
    EXPECT_EQ(stored("usernickname"), "");
}

TEST_F(StartUp, OfTwoPlayersWhoCheckedOneNameOnlyTheFirstGetsIt) {
    Player ann(folder.path(), "ann");
    // Both players pass the check before either confirms, so the check cannot settle who gets the
    // name; the confirmation has to look again. The cast gives both list elements the one type
    // that the loop needs.
    for (Player* player : {&ann, static_cast<Player*>(this)}) {
        player->touchToStart();
        checkName(*player, "불꽃");
    }
    confirm(ann);
    EXPECT_THAT(confirm(*this), ElementsAre(taken));
    EXPECT_EQ(ann.stored("usernickname"), "불꽃");
    EXPECT_EQ(stored("usernickname"), "");
}

TEST_F(StartUp, ANameThatCouldNotBeStoredIsNotAnnouncedAndCanBeTriedAgain) {
    touchToStart();
    checkName(*this, "불꽃");
    fault(Fault::Database);
    // An alert is a pair, and Key compares only its title.
    EXPECT_THAT(confirm(*this), ElementsAre(testing::Key("오류!")));
    fault(Fault::Database, false);
    EXPECT_EQ(stored("usernickname"), "");

    // No second check is made: the failed attempt leaves the earlier one standing.
    EXPECT_THAT(confirm(*this), ElementsAre(testing::Key("완료!")));
    EXPECT_EQ(stored("usernickname"), "불꽃");
}

// Garbage that another client stored deeper than a value may reach, under a node of the record or beside them, is left
// out of the reading, and what stands beside it loads.
TEST_F(StartUp, GarbageNestedTooDeeplyIsLeftOutAndTheRecordLoads) {
    for (const int depth : {20, 40}) {
        for (const std::string_view under : {"dungeonticket/junk", "junk"}) {
            std::string garbage(under);
            for (int level = 0; level < depth; ++level) garbage += "/a";
            SCOPED_TRACE(garbage);
            startWith({{"Att/lastSystemAttDay", "2026-05-01"}, {"dungeonticket/Coin", 7}, {garbage, "1"}});
            // A new record gets 3 tickets, so 7 can only come from the stored value beside the
            // garbage.
            EXPECT_EQ(record().dungeons[Dungeon::Gold].tickets, 7);
            crash();
        }
    }
}

}  // namespace
}  // namespace ew

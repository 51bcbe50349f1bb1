/*
 * Plays the world chat with two players in one folder, the fixture's own and Ann, who send through
 * the input field and read what reaches the other's screen. The tests cover the content of a line,
 * the history, blocking, a lost connection and bans. A line needs some frames to travel, so say()
 * and heard() both let frames pass. Reading alerts() also empties the list, so a bare call
 * discards what came before.
 */
#include "platform/services/chat.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "platform/services/services.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

const Alert kUnknownPlayer{"알림!", "해당 유저의 정보를 알 수 없습니다!"};
const Alert kBanned{"채팅 사용불가", "채팅이 금지되었습니다."};
const Alert kNotConnected{"채팅 사용불가", "채팅 연결중입니다. 나중에 시도하세요."};
const Alert kServerOff{"채팅 사용불가", "현재 채팅서버를 사용할 수 없습니다.\r\n나중에 다시 시도하세요"};
const std::string kGreeting = "[시스템]: 채팅에 연결되었습니다.";

void say(Player& player, std::string_view text) {
    if (player.canTap("clicklongchat")) player.tap("clicklongchat");
    player.type("inputFieldChat", text);
    player.tap("OnEnterSend");
    player.frames(4);
}

/// As an altered game could: past the input and its checks.
void publish(Player& player, const std::string& message) {
    player.game().context.services.chat.publish("Main_Channel", message);
    player.frames(2);
}

/// The players' lines that have arrived, oldest first, without their indent.
std::vector<std::string> heard(Player& player) {
    player.frames(4);
    std::vector<std::string> lines;
    for (const std::string& text : player.texts()) {
        // Players' lines are indented by three spaces and the greeting is not, which keeps the two
        // apart. Cutting the three spaces leaves the bracket in place.
        if (text.starts_with("   [")) lines.push_back(text.substr(3));
    }
    return lines;
}

class WorldChat : public Play {
protected:
    Player ann{folder.path(), "ann", "Ann"};
};

TEST_F(WorldChat, CarriesALineToEveryoneAsPlainTextAndCopiesItToTheOperators) {
    startWith();
    ann.startWith();
    ann.record().userRankingofRankSeason2 = 7;
    say(ann, "<color=red>hi</color>[earn]¶player");
    // The [earn] and the ¶ that Ann typed are gone from the line, while the colour tag stays and
    // is shown as text.
    EXPECT_THAT(ann.reports(), ElementsAre("Ann(ann)님이 보낸 채팅 : <color=red>hi</color>player"));
    say(*this, "안녕");
    say(*this, "");

    const auto both = ElementsAre("[7위]Ann: <color=red>hi</color>player", "[순위권 밖]마법사: 안녕");
    EXPECT_THAT(heard(*this), both);
    EXPECT_THAT(heard(ann), both);
    EXPECT_THAT(alerts(), IsEmpty());
    EXPECT_THAT(overflows(), IsEmpty());

    // Index 0 is the newest line: the player's own is 0, Ann's is 1 and the greeting is 2.
    tap("clickMsg(2)");
    EXPECT_THAT(alerts(), ElementsAre(kUnknownPlayer)) << "the greeting has no sender";
    tap("clickMsg(1)");
    frames(3);
    EXPECT_TRUE(shows("Ann님의 프로필"));
}

TEST_F(WorldChat, ShowsThreeLinesOfHistoryAndKeepsTheNewestTwelve) {
    ann.startWith();
    for (int i = 1; i <= 4; ++i) say(ann, std::to_string(i));
    startWith();
    EXPECT_THAT(heard(*this), ElementsAre("[순위권 밖]Ann: 2", "[순위권 밖]Ann: 3", "[순위권 밖]Ann: 4"));

    // With 2, 3 and 4 from the history, the greeting and these ten, fourteen lines have arrived.
    // The newest twelve are 3 to 14, so the greeting has dropped out.
    for (int i = 5; i <= 14; ++i) say(ann, std::to_string(i));
    const std::vector<std::string> lines = heard(*this);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "[순위권 밖]Ann: 3");
    EXPECT_EQ(lines.back(), "[순위권 밖]Ann: 14");
    EXPECT_FALSE(shows(kGreeting));
}

TEST_F(WorldChat, HidesABlockedPlayerForGoodWhateverTheLineClaims) {
    startWith();
    ann.startWith();
    ann.scene().chat.onEarn("지팡이");
    say(ann, "before");
    EXPECT_THAT(heard(*this), ElementsAre("[순위권 밖]Ann: before"));
    EXPECT_THAT(texts(), Contains(" 테스트중입니다."));

    tap("clickMsg(0)");
    frames(3);
    tap("ClickBanUser");
    tap("ClickBanUser");
    EXPECT_THAT(alerts(), ElementsAre(Alert{"유저 차단완료!", "더 이상 해당 유저의 채팅을 보지 않습니다."},
                                      Alert{"알림!", "이미 차단된 유저입니다."}));

    say(ann, "after");
    // Both messages skip the input; this one names bob as its sender, the next names nobody. The
    // block must go by who really published them and not by what the text says.
    publish(ann, "¶[1위]Bob: after¶bob");
    publish(ann, "¶[earn]after");
    frames(4);
    EXPECT_FALSE(shows("after"));
    // The block is stored with the player, so it also holds for the lines that come back after a
    // restart.
    restart();
    EXPECT_EQ(stored("chatbanuser"), "ann");
    EXPECT_FALSE(shows("after"));
}

TEST_F(WorldChat, KeepsTheTextWhileTheConnectionIsLostAndComesBackByItself) {
    startWith();
    ann.startWith();
    fault(Fault::Chat);
    say(*this, "kept");  // Before the game knows, and then after.
    tap("OnEnterSend");
    EXPECT_THAT(alerts(), ElementsAre(kNotConnected, kNotConnected));
    EXPECT_THAT(reports(), IsEmpty());
    say(ann, "missed");

    fault(Fault::Chat, false);
    wait(1);
    // Sends what the input still holds: nothing has been typed since the two refusals.
    tap("OnEnterSend");
    EXPECT_THAT(heard(*this), ElementsAre("[순위권 밖]Ann: missed", "[순위권 밖]마법사: kept"));
    EXPECT_THAT(texts(), Contains(kGreeting).Times(1));
}

TEST_F(WorldChat, ObeysTheOperatorsSwitchAndBan) {
    startWith();
    tap("clicklongchat");
    set("GameData/chatserver", "1");
    // The switch takes effect at a system check that recurs about every minute, so the wait has to
    // be long enough to include one.
    wait(61);
    alerts();
    say(*this, "");
    tap("clickshortchat");
    tap("clicklongchat");
    // One notice comes from sending, even though the line is empty, the other from opening the
    // long chat again, which stays shut.
    EXPECT_THAT(alerts(), ElementsAre(kServerOff, kServerOff));
    EXPECT_FALSE(canTap("inputFieldChat"));

    set("GameData/chatserver", "0");
    wait(60);
    store({{"ban/chatban", "1"}});
    alerts();
    say(*this, "kept");
    EXPECT_THAT(alerts(), ElementsAre(kBanned)) << "refused by the service, ahead of the next system check";
    EXPECT_THAT(texts(), Contains("kept"));
    wait(60);
    alerts();
    say(*this, "");
    EXPECT_THAT(alerts(), ElementsAre(kBanned));
    EXPECT_THAT(heard(*this), IsEmpty());
}

TEST_F(WorldChat, TellsASuspendedPlayerOfTheBanAheadOfTheSystemCheckAndSendsNothing) {
    startWith();
    ann.startWith();
    ann.store({{"ban/userban", "1"}});
    say(ann, "suspended");
    EXPECT_THAT(ann.alerts(), ElementsAre(kBanned));
    EXPECT_THAT(ann.reports(), IsEmpty());
    EXPECT_THAT(heard(*this), IsEmpty());
}

}  // namespace
}  // namespace ew

/*
 * Checks what the chat of every world has to do: deliver history and new lines, refuse what is not
 * allowed, and recover from a lost connection. A Talker is both the user of a world's chat and its
 * listener: say() publishes and waits for the answer, while hear() services the chat, whose
 * callbacks turn events into short lines. Events reach a talker only while it is in hear(), so
 * lines sent earlier wait until then. Its constructor already connects and subscribes, so the
 * order in which talkers are made decides what is history to whom.
 */
#include <cctype>
#include <thread>

#include "platform/contract/contract.h"
#include "platform/services/chat.h"

namespace ew {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr const char* kChannel = "Main_Channel";

/// The nickname that a talker is given: "Ann" for "ann".
std::string nicknameOf(std::string id) {
    // The id must not be empty, as its first character is changed in place.
    id.front() = static_cast<char>(std::toupper(id.front()));
    return id;
}

/// A line as the game writes it, for an unranked player.
std::string lineOf(const std::string& id, const std::string& text) {
    // For "ann" saying "hi" this gives "¶[순위권 밖]Ann: hi¶ann".
    return "¶[순위권 밖]" + nicknameOf(id) + ": " + text + "¶" + id;
}

/// What a line in the game's form says; any other text as it stands.
std::string saidIn(const ChatMessage& message) {
    const std::string& text = message.text;
    // Built from the sender that the service reports. A line whose name or id disagrees with that
    // sender is therefore returned whole and fails the comparison in the test.
    const std::string head = "¶[순위권 밖]" + nicknameOf(message.sender) + ": ";
    const std::string tail = "¶" + message.sender;
    // The size is tested too, because the unsigned subtraction below would wrap around if head and
    // tail overlapped in a short text.
    if (!text.starts_with(head) || !text.ends_with(tail) || text.size() < head.size() + tail.size()) return text;
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

/// A player in the chat, who notes each event as a line.
class Talker final : public ChatListener {
public:
    /// The console gives the player a nickname first, as the game's start does.
    Talker(World& console, std::unique_ptr<World> world, const std::string& id, int history)
        : world_(std::move(world)), id_(id), history_(history) {
        setNow(console, Path("UserData").child(id) / "usernickname", nicknameOf(id));
        // This name differs from the nickname and the id on purpose: the tests expect "ann" as the
        // sender, so it must not come from what the client calls itself.
        chat().connect("1.0", "a name of the client's choosing");
        // Hearing the event is also what runs onConnected(), which subscribes. The settle() after
        // it completes the subscription before anyone publishes the next line.
        EXPECT_THAT(hear(1), ElementsAre("connected"));
        chat().settle();
    }

    Chat& chat() { return world_->chat(); }

    /// In the game's form.
    Result<> say(const std::string& text, const std::string& channel = kChannel) {
        const Reply<> reply = chat().publish(channel, lineOf(id_, text));
        chat().settle();
        return reply.get();
    }

    /// Runs frames as the game does, until there are this many events since the last call.
    Lines hear(std::size_t count) {
        // An event that never comes ends the loop after 20 seconds with a shorter list, so the
        // test fails instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (heard_.size() < count && std::chrono::steady_clock::now() < deadline) {
            chat().service(*this);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Hands over everything heard, even beyond the count, and leaves the list empty for the
        // next call. Surplus events thus show up in the comparison.
        return std::exchange(heard_, {});
    }

private:
    void onConnected() override {
        heard_.emplace_back("connected");
        // Runs on each connection, so a talker that was cut off subscribes again by itself.
        chat().subscribe(kChannel, history_);
    }
    void onDisconnected(DisconnectCause cause) override {
        heard_.emplace_back(cause == DisconnectCause::ByClient ? "left" : "lost");
    }
    void onMessages(const std::string& /*channel*/, const std::vector<ChatMessage>& messages) override {
        for (const ChatMessage& message : messages) heard_.push_back(message.sender + ": " + saidIn(message));
    }

    std::unique_ptr<World> world_;
    std::string id_;
    int history_;
    Lines heard_;
};

TEST_P(ChatContract, ANewcomerGetsTheHistoryThenEveryLineOfTheChannelWithItsSender) {
    Talker first(console(), device("ann"), "ann", 3);
    for (const char* text : {"1", "2", "3", "4"}) ASSERT_TRUE(first.say(text));
    Talker second(console(), device("bob"), "bob", 3);
    Talker third(console(), device("cy"), "cy", 0);
    // Nobody subscribes to this channel, so the line must be missing from all three lists below.
    ASSERT_TRUE(first.say("elsewhere", "Other_Channel"));
    ASSERT_TRUE(second.say("안녕 '); --"));

    EXPECT_THAT(first.hear(5), ElementsAre("ann: 1", "ann: 2", "ann: 3", "ann: 4", "bob: 안녕 '); --"));
    EXPECT_THAT(second.hear(4), ElementsAre("ann: 2", "ann: 3", "ann: 4", "bob: 안녕 '); --"));
    EXPECT_THAT(third.hear(1), ElementsAre("bob: 안녕 '); --"));
}

TEST_P(ChatContract, ABannedOrSuspendedPlayerAndAnOverlongLineAreRefusedWithoutLosingTheConnection) {
    Talker talker(console(), device("ann"), "ann", 3);
    for (const char* ban : {"ban/chatban", "ban/userban"}) {
        setNow(console(), ann / ban, "1");
        EXPECT_FALSE(talker.say("banned")) << ban;
        // Lifted again, so that the next ban is tested alone and the long line below is judged by
        // its length.
        setNow(console(), ann / ban, "0");
    }
    // No line is longer than the service takes, and the longest that the game's field sends, 80 letters, passes.
    EXPECT_FALSE(talker.say(std::string(Chat::kLongestMessage - lineOf("ann", "").size() + 1, 'x')));
    // The limit is in bytes and each of these letters takes three in UTF-8, so the text has 240
    // bytes before the game's form is added.
    std::string longest;
    for (int letter = 0; letter < 80; ++letter) longest += "가";
    EXPECT_TRUE(talker.say(longest));
    EXPECT_THAT(talker.hear(1), ElementsAre("ann: " + longest));
}

TEST_P(ChatContract, ALostConnectionComesBackByItselfWithWhatWasMissedAndNothingTwice) {
    // Opened without the faults, so this player stays connected and can talk while the other is
    // cut off.
    Talker other(console(), must(site->open({.player = "bob"})), "bob", 0);
    Talker talker(console(), device("ann"), "ann", 1);
    ASSERT_TRUE(talker.say("before"));
    faults.chat = true;
    EXPECT_FALSE(talker.say("unsent"));
    EXPECT_THAT(talker.hear(2), ElementsAre("ann: before", "lost"));

    for (const char* text : {"missed", "missed too"}) ASSERT_TRUE(other.say(text));
    faults.chat = false;
    // Both missed lines arrive although the talker asks for a history of 1, and "before" does not
    // come again. The refused "unsent" is not sent later either.
    EXPECT_THAT(talker.hear(3), ElementsAre("connected", "bob: missed", "bob: missed too"));

    talker.chat().disconnect();
    EXPECT_FALSE(talker.say("gone"));
    EXPECT_THAT(talker.hear(1), ElementsAre("left"));
}

TEST_P(ChatContract, TheHistoryIsBounded) {
    ChatLink* link = nullptr;
    // Lets the test keep a plain pointer to the link while ownership passes on into the world, so
    // the pointer is of use only as long as that world lives.
    const auto remember = [&](std::unique_ptr<ChatLink> made) {
        link = made.get();
        return made;
    };
    const auto world = must(site->open({.player = "ann", .wrapChat = remember}));
    setNow(console(), ann / "usernickname", nicknameOf("ann"));
    ASSERT_TRUE(link->connect());
    for (int i = 0; i < ChatLink::kKeptMessages + 5; ++i) {
        ASSERT_TRUE(must(link->publish(kChannel, lineOf("ann", std::to_string(i)))));
    }
    const auto kept = must(link->fetch(kChannel, 0, 2 * ChatLink::kKeptMessages));
    ASSERT_EQ(kept.size(), ChatLink::kKeptMessages);
    EXPECT_EQ(saidIn(kept.front().message), "5");
}

}  // namespace
}  // namespace ew

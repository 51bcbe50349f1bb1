/*
 * Runs the world chat panel, from the connection to the rows on screen. The routine begun by start
 * services the chat client once a frame with this object as its listener; incoming messages are
 * filtered by sender, parsed by readChatLine and handed to showmessage, which keeps the newest
 * few. Outgoing text passes the checks in OnEnterSend, and send then publishes it and copies it to
 * a webhook, or explains the failure. Whether the panel is long or short is held nowhere but in
 * the visibility of ChatIFBtnBackground, which the row heights and the panel height both read.
 */
#include "social/chat_manager.h"

#include "app/alarm_manager.h"
#include "app/hud.h"
#include "app/reports.h"
#include "platform/engine/log.h"
#include "platform/services/chat_link.h"
#include "platform/services/database.h"
#include "platform/services/settings.h"
#include "social/player_id.h"
#include "social/user_info_pop_up.h"

namespace ew {
namespace {

constexpr const char* currentChannelName = "Main_Channel";
constexpr int kHistory = 3;
constexpr std::size_t kMostLines = 12;
constexpr std::size_t kMostLetters = 80;

constexpr float kPadding = 2;
constexpr float kShortHeight = theme::touch + 2 * kPadding;
constexpr float kInputMargin = 6;
constexpr std::size_t kFewestLongRows = 4;

constexpr std::string_view kBanned = "채팅이 금지되었습니다.";
constexpr std::string_view kServerOff = "현재 채팅서버를 사용할 수 없습니다.\r\n나중에 다시 시도하세요";
constexpr std::string_view kNotConnected = "채팅 연결중입니다. 나중에 시도하세요.";

constexpr BoxStyle kOffline{theme::danger.bottom, theme::danger.bottom, 14, theme::ink, 3};
/// Each player's line stands on a ground of its own, so that a row it wraps into reads as its own, never as another's.
constexpr BoxStyle kPlayersLine{rgb(0x4d3d80), rgb(0x45367a), 12};

Make<Label> lineText(const ShownLine& line) {
    constexpr TextStyle kText = theme::onBar.sized(19).left();
    auto text = label("   " + line.text, kText).plain().margin({4, 4, 4, 4}).padding(6, 0);
    text->truncates = true;
    if (line.style == ChatLineStyle::Player) return text.background(kPlayersLine);

    // Announcements and system lines share this look and differ only in the colour of the band.
    // Their text is set again without the indent that a player's line keeps.
    const Color band = line.style == ChatLineStyle::Announcement ? rgb(0xfff100) : rgb(0x008bff);
    text->setText(line.text);
    text->setColor(kBlack);
    return text.background({band, band, 13}).padding(14, 0).margin({8, 10, 8, 10});
}

Make<Button> barButton(std::string_view name, Make<Image> icon, Action onClick) {
    return buttonBox(name, theme::quiet, std::move(onClick)).size(64, theme::touch).add(icon.size(38));
}

}  // namespace

ChatManager::ChatManager(SceneContext& context, UserInfoPopUp& card)
    : context_(context), chatClient(context.services.chat), card_(card), routines_(context.time) {
    background = theme::glass;
    solid = true;
    editLayout() = {.size = {704, kShortHeight},
                    .anchor = anchor::bottom,
                    .offset = {0, -Hud::kMenuHeight - 4},
                    .flow = Flow::Column,
                    .padding = {kPadding, kPadding, kPadding, kPadding}};

    auto downArrow = image("icons/arrow").with([](Image& arrow) { arrow.rotation = 90; });
    // The short panel's button and the long panel's input row are both built here; setLong shows
    // one and hides the other, and the input row starts hidden.
    add(row(kPadding, make<ScrollList>().justify(1).grow().into(ChatScroll),
            barButton("ChatManager::clicklongchat", image("menu/chat"), [this] { clicklongchat(); })
                .into(EnableChattingBtn))
            .grow());
    add(row(kInputMargin,
            inputField("ChatManager::inputFieldChat", "메시지를 입력하세요", kMostLetters)
                .height(theme::touch)
                .grow()
                .into(inputFieldChat),
            button("ChatManager::OnEnterSend", "전송", theme::confirm, [this] { OnEnterSend(); })
                .size(100, theme::touch),
            barButton("ChatManager::clickshortchat", std::move(downArrow), [this] { clickshortchat(); }))
            .padding(kInputMargin)
            .hidden()
            .into(ChatIFBtnBackground));
    auto ChatConnectionFailed = label("채팅서버 점검 중", theme::onBar.sized(18)).background(kOffline).padding(16, 5);
    add(ChatConnectionFailed.at(anchor::topRight, {-76, -10}).shownIf([this] { return !context_.run.isOnlineChat; }));

    ChatScroll->thumb = kClear;
    inputFieldChat->onSubmit = [this] { OnEnterSend(); };
}

ChatManager::~ChatManager() {
    chatClient.disconnect();
}

// Meant to be called once: each call would start a further listen loop, and the client would then
// be serviced more than once a frame.
void ChatManager::start() {
    chatClient.connect("1.0", context_.run.username);
    routines_.start(listen());
}

Routine ChatManager::listen() {
    while (true) {
        // Suspending on each pass is what lets the rest of the game run, as the loop has no exit
        // of its own.
        co_await nextFrame();
        chatClient.service(*this);
    }
}

void ChatManager::onConnected() {
    chatClient.subscribe(currentChannelName, kHistory);
    isChatConnected = true;
    // The subscription is made anew on every connection, but the greeting appears only on the
    // first: exchange returns the old value of greeted_ and leaves it true.
    if (!std::exchange(greeted_, true)) showmessage({"[시스템]: 채팅에 연결되었습니다.", ChatLineStyle::System, {}});
}

void ChatManager::onDisconnected(DisconnectCause) {
    isChatConnected = false;
}

void ChatManager::onMessages(const std::string& channel, const std::vector<ChatMessage>& messages) {
    if (channel != currentChannelName) return;
    for (const ChatMessage& message : messages) {
        // The block list is checked against the sender stamped on the message, before the text is
        // parsed, so what the line says about its author plays no part.
        if (isBlocked(context_.record, message.sender)) {
            log::debug("차단된 유저의 메시지");
        } else if (const std::optional<ShownLine> line = readChatLine(message)) {
            showmessage(*line);
        }
    }
}

void ChatManager::showmessage(const ShownLine& line) {
    // The id is copied into the closure because the line belongs to the caller and the row
    // outlives this call. For announcements and system lines it is empty.
    const auto clickMsg = [this, userID = line.userID] { card_.UserInfoShow(userID); };
    // The long panel gives a line the rows that it needs; the short one shows its start.
    auto widget = tapArea("", clickMsg).add(make().height(theme::touch), lineText(line)).watch([this](Node& node) {
        // Watching the panel lets rows that were added earlier follow a switch between short and
        // long. The layout is edited only when the height really changes.
        const float height = ChatIFBtnBackground->visible() ? kAuto : theme::touch;
        if (node.layout().size.y != height) node.editLayout().size.y = height;
    });
    // ChatScroll takes the widget and lines_ keeps a bare pointer to it, newest in front. A row
    // must therefore leave both together, as below, or lines_ would be left with a dangling
    // pointer.
    lines_.push_front(&ChatScroll->add(std::move(widget)));
    if (lines_.size() > kMostLines) {
        lines_.back()->destroy();
        lines_.pop_back();
    }
    // Rows are renumbered after each arrival, so number 0 is the newest line and a given row's
    // name changes as others come in.
    int nownumber = 0;
    for (Button* shown : lines_) shown->name = call("chatting::clickMsg", nownumber++);
    fitLines();
}

void ChatManager::OnEnterSend() {
    if (context_.run.isChatBan) return refuse(kBanned);
    if (!context_.run.isOnlineChat) return refuse(kServerOff);
    // The text is cleaned before the test for emptiness, so an input of nothing but "[earn]" sends
    // nothing. Empty input returns without an alarm, even while the chat is not connected.
    const std::string text = chatSafe(inputFieldChat->text());
    if (text.empty()) return;
    if (!isChatConnected) return refuse(kNotConnected);
    routines_.start(send(text));
}

// The text is taken by value: the routine suspends and goes on after OnEnterSend has returned,
// when a reference to the caller's local would be dead.
Routine ChatManager::send(std::string text) {
    const RunState& run = context_.run;
    // The field is cleared before the wait, so the player can type the next line meanwhile. After
    // a failure the old text is put back only if the field is still empty, which keeps anything
    // newly typed.
    inputFieldChat->setText("");
    const std::string line = ChatLine(context_.record.userRankingofRankSeason2, run.usernickname, text, run.userid);
    const Result<> published = co_await SendChatMessage(line);
    if (published) {
        SendToDiscord(fmt::format("{}({})님이 보낸 채팅 : {}", run.usernickname, run.userid, text));
        co_return;
    }

    // The service can know of a lost connection or a ban before this game does.
    if (inputFieldChat->text().empty()) inputFieldChat->setText(text);
    const Result<Snapshot> ban = co_await context_.services.database.read(run.node() / "ban");
    // The ban is named only when the read succeeds and confirms it; a failed read falls back to
    // the connection message.
    refuse(ban && bannedFromChat(*ban) ? kBanned : kNotConnected);
}

Reply<> ChatManager::SendChatMessage(const std::string& inputLine) {
    return chatClient.publish(currentChannelName, inputLine);
}

void ChatManager::SendToDiscord(const std::string& message) {
    context_.reports.SendWebHook(context_.services.settings.reports.chat, message);
}

void ChatManager::refuse(std::string_view reason) {
    context_.alarm.Alarm("채팅 사용불가", std::string(reason));
}

void ChatManager::onEarn(const std::string& itemname) {
    log::debug("아이템획득");
    SendChatMessage("¶ [earn]테스트중입니다.");
    SendToDiscord(fmt::format("{}님이 {}을/를 해방했습니다.", context_.run.usernickname, itemname));
}

void ChatManager::clicklongchat() {
    // Only opening is refused while the chat is off; clickshortchat has no such check, so an open
    // panel can still be folded.
    if (!context_.run.isOnlineChat) return refuse(kServerOff);
    setLong(true);
}

void ChatManager::setLong(bool isLong) {
    background = isLong ? theme::bar : theme::glass;
    ChatIFBtnBackground->setVisible(isLong);
    EnableChattingBtn->setVisible(!isLong);
    // Has to come after the visibility changes, because fitLines picks the height from them.
    fitLines();
}

void ChatManager::fitLines() {
    // The long panel covers no more of the field than its lines need, with one row to spare for those that wrap.
    const auto rows = static_cast<float>(std::clamp(lines_.size() + 1, kFewestLongRows, kMostLines));
    const float longHeight = kShortHeight + rows * theme::touch + 2 * kInputMargin;
    editLayout().size.y = ChatIFBtnBackground->visible() ? longHeight : kShortHeight;
    ChatScroll->scrollToEnd();
}

}  // namespace ew

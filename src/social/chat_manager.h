#pragma once

#include <deque>
#include <optional>
#include <string>

#include "app/context.h"
#include "app/kit/widgets.h"
#include "platform/engine/routine.h"
#include "platform/services/chat.h"
#include "social/chat_line.h"

namespace ew {

class UserInfoPopUp;

/// The world chat and its panel above the main menu: short, it shows the newest line; long, all of them and the input.
class ChatManager : public Node, private ChatListener {
public:
    ChatManager(SceneContext& context, UserInfoPopUp& card);
    ~ChatManager() override;

    /// Connects, and listens from then on.
    void start();
    /// Publishes an announcement. No event of the game calls it yet.
    void onEarn(const std::string& itemname);

private:
    void onConnected() override;
    void onDisconnected(DisconnectCause cause) override;
    void onMessages(const std::string& channel, const std::vector<ChatMessage>& messages) override;

    Routine listen();
    void showmessage(const ShownLine& line);

    void OnEnterSend();
    Routine send(std::string text);
    Reply<> SendChatMessage(const std::string& inputLine);
    void SendToDiscord(const std::string& message);
    void refuse(std::string_view reason);

    void clicklongchat();
    void clickshortchat() { setLong(false); }
    void setLong(bool isLong);
    void fitLines();

    SceneContext& context_;
    /// Not reached through the context, which is gone by the time this disconnects.
    Chat& chatClient;
    UserInfoPopUp& card_;
    bool isChatConnected = false;
    bool greeted_ = false;

    ScrollList* ChatScroll = nullptr;
    std::deque<Button*> lines_;  ///< The newest first.
    Node* ChatIFBtnBackground = nullptr;
    InputField* inputFieldChat = nullptr;
    Button* EnableChattingBtn = nullptr;
    Routines routines_;
};

}  // namespace ew

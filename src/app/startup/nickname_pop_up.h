#pragma once

#include <optional>
#include <string>

#include "app/kit/pop_up.h"

namespace ew {

/// Why the name cannot be a nickname, in the words that the player is told; nothing when it can.
std::optional<std::string_view> nicknameRefusal(std::string_view name);

/// Registers a new player's nickname. There is no way past it.
class NickNamePopUp : public PopUp {
public:
    /// The caution panel is put on `scene`, since it outlasts this pop-up.
    NickNamePopUp(Context& context, Node& scene);

    /// The nickname is stored and the caution was read.
    Signal<> released;

private:
    void nicknameCheck();
    Routine PressCheck(std::string text);
    void confirmnickname();
    Routine store(std::string text);
    void againnickname();
    void yesnickname();
    void checkCaution();
    void setBusy(bool busy);

    Context& context_;
    InputField* nicknameIf = nullptr;
    Button* checkdupBtn = nullptr;
    Button* confirmBtn = nullptr;
    Button* againBtn_ = nullptr;
    PopUp* cautionPopUp = nullptr;
    std::string nownickname;
};

}  // namespace ew

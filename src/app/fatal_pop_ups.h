#pragma once

// The two screens from which the only way on is to quit.

#include <string>

#include "app/kit/pop_up.h"

namespace ew {

/// Halts the game after something from which it must not go on. The system check, and its save, go on under it.
class programErrorPopUp : public PopUp {
public:
    explicit programErrorPopUp(Context& context);

    /// Shows the text and reports it to the operators.
    void openprogramErrorPopUp(const std::string& errorCode);

private:
    Context& context_;
    Label* errorCode_ = nullptr;
};

/// The account signed in on another device: counts down and quits, saving nothing.
class DupPopUp : public PopUp {
public:
    explicit DupPopUp(Context& context);

    void openDupPopUp();

private:
    Routine autoQuit();

    Context& context_;
    Label* autoquittext = nullptr;
};

}  // namespace ew

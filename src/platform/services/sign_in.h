#pragma once

#include <string>

#include "platform/engine/reply.h"

namespace ew {

struct Account {
    std::string id;
    std::string displayName;
};

class SignIn {
public:
    virtual ~SignIn() = default;

    /// A failure's message is in Korean and fit to show to the player; it never holds a password.
    virtual Reply<Account> signIn() = 0;
};

}  // namespace ew

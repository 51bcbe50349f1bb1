#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/result.h"
#include "platform/services/chat_link.h"
#include "platform/services/settings.h"
#include "platform/services/store.h"

namespace ew {

class Database;
class SignIn;

/// What all players share, as one device sees it.
class World {
public:
    virtual ~World() = default;

    virtual Database& database() = 0;
    virtual Chat& chat() = 0;
    virtual SignIn& signIn() = 0;

    /// For the operators; blocks. Rebuilds both boards and every player's ranks from the stored records, in one commit.
    virtual Result<> publishRankings() = 0;
    /// For the operators of a hosted world; blocks. Gives what the new player signs in with.
    virtual Result<HostedSettings> addPlayer(const std::string& id) = 0;
};

struct WorldOptions {
    /// Who signs in to a local world. Empty: its default player.
    std::string player;
    /// Opened to look at the world or to edit it, not to play: a local world then publishes no rankings by itself.
    /// Use a console beside the game's own world, whose writes stop counting once another device has signed in.
    bool console = false;

    /// Put something between a service and its connection, such as a fault.
    std::function<std::unique_ptr<Store>(std::unique_ptr<Store>)> wrapStore = std::identity();
    std::function<std::unique_ptr<ChatLink>(std::unique_ptr<ChatLink>)> wrapChat = std::identity();
};

}  // namespace ew

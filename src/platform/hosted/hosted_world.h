#pragma once

#include <memory>

#include "platform/services/world.h"

namespace ew {

/// The world on a PostgreSQL server that holds server/schema.sql. Nothing connects before it is first used, so a server
/// that is away, or a wrong password, shows in the sign-in's reply.
std::unique_ptr<World> openHostedWorld(const HostedSettings& server, const WorldOptions& options = {});

/// Fails unless the server holds the schema that this build knows, which is what a game's sign-in checks too.
Result<> checkSchema(const HostedSettings& server);

}  // namespace ew

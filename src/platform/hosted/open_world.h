#pragma once

#include <memory>

#include "platform/services/data_folder.h"
#include "platform/services/world.h"

namespace ew {

/// The world that the folder's settings choose. In test mode the local player is the test identity.
Result<std::unique_ptr<World>> openWorld(const DataFolder& folder, WorldOptions options = {});

}  // namespace ew

#include "platform/hosted/open_world.h"

#include "platform/hosted/hosted_world.h"
#include "platform/local/local_world.h"

namespace ew {

Result<std::unique_ptr<World>> openWorld(const DataFolder& folder, WorldOptions options) {
    if (folder.settings.isHosted()) {
        // A game checks at its sign-in, which the console never makes.
        if (options.console) {
            if (const Result<> known = checkSchema(folder.settings.hosted); !known) return known.failure();
        }
        return openHostedWorld(folder.settings.hosted, options);
    }
    if (folder.settings.testMode) options.player = folder.settings.testUserId;
    return openLocalWorld(folder.path, options);
}

}  // namespace ew

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/services/data_folder.h"
#include "platform/services/services.h"
#include "platform/services/world.h"

namespace ew {

/// Given the real service, makes the one that the game gets in its place. Left empty, the game gets the real one.
template <class Service>
using Wrapper = std::function<std::unique_ptr<Service>(Service& real)>;

struct ServiceWrappers {
    Wrapper<Database> database;
    Wrapper<SignIn> signIn;
    Wrapper<Chat> chat;
    Wrapper<Http> http;
    Wrapper<Bundles> bundles;
    Wrapper<Preferences> preferences;
    Wrapper<Device> device;
    Wrapper<AppUpdate> update;
    Wrapper<PushMessaging> push;
    Wrapper<Ads> ads;
};

struct PlatformOptions {
    /// Empty: the defaults of `DataFolder::open`.
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    WorldOptions world;

    // For tests and the driver.
    /// Null: the system's. It must outlive the platform.
    const Clock* clock = nullptr;
    /// Changes the settings once they are read. The file stays as it is.
    std::function<void(Settings&)> adjustSettings;
    ServiceWrappers wrap;
};

/// Owns every service of one run of the game, on the world that the settings choose. It must outlive the game.
class Platform {
public:
    /// How long quitting waits for what is not yet stored.
    static constexpr std::chrono::seconds kQuitPatience{5};

    /// A failure is one line for the user.
    static Result<std::unique_ptr<Platform>> open(const PlatformOptions& options);
    ~Platform();

    Services& services();
    const DataFolder& folder() const;

    /// Hands the frame's writes to storage, as one commit.
    void endFrame();
    /// Ends the frame and blocks until every request so far is answered. Costs next to nothing when there is none.
    void settle();
    /// For quitting: waits for the pending commits, and briefly for reports under way. Fails when progress is lost.
    Result<> flush(std::chrono::milliseconds timeout = kQuitPatience);

private:
    struct Parts;

    explicit Platform(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
};

}  // namespace ew

/*
 * Assembles the services a game uses from the data folder's settings and the world those choose.
 * Opening goes from folder to settings to world and stops at the first failure. A service that has
 * a wrapper is offered through it, and the rest directly. `settle` waits for work under way, while
 * `flush` passes on a time limit.
 */
#include "platform/hosted/platform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/install.h"
#include "platform/hosted/open_world.h"
#include "platform/local/bundle_cache.h"
#include "platform/local/http_client.h"
#include "platform/local/preferences_file.h"
#include "platform/local/stand_ins.h"
#include "platform/local/this_device.h"
#include "platform/services/clock.h"
#include "platform/services/database.h"
#include "platform/services/sign_in.h"

namespace ew {
namespace {

/// A report is not worth keeping the player waiting for.
constexpr std::chrono::milliseconds kReportPatience{1000};

// An empty host, or one that starts with a slash, means a Unix socket to PostgreSQL's client, and
// so this machine.
bool isOnAnotherMachine(const HostedSettings& server) {
    const std::string& host = server.host;
    return !(host.empty() || host == "localhost" || host == "::1" || host.starts_with("127.") || host.starts_with('/'));
}

/// Keeps hold of the sign-ins under way, so that they can be waited for.
class WatchedSignIn final : public SignIn {
public:
    explicit WatchedSignIn(SignIn& real) : real_(real) {}

    // The list keeps one copy of the reply and the caller gets another.
    Reply<Account> signIn() override { return underWay_.emplace_back(real_.signIn()); }
    void settle() {
        // The list is emptied before the waiting, so no reply is waited for twice.
        for (const Reply<Account>& reply : std::exchange(underWay_, {})) (void)reply.get();
    }

private:
    SignIn& real_;
    std::vector<Reply<Account>> underWay_;
};

}  // namespace

struct Platform::Parts {
    Parts(const PlatformOptions& options, DataFolder openedFolder, std::unique_ptr<World> openedWorld)
        : clock(options.clock ? *options.clock : systemClock),
          folder(std::move(openedFolder)),
          world(std::move(openedWorld)),
          services{folder.settings,
                   clock,
                   offer(options.wrap.database, world->database()),
                   offer(options.wrap.signIn, signIn),
                   offer(options.wrap.chat, world->chat()),
                   offer(options.wrap.http, http),
                   offer(options.wrap.bundles, bundles),
                   offer(options.wrap.preferences, preferences),
                   offer(options.wrap.device, device),
                   offer(options.wrap.update, update),
                   offer(options.wrap.push, push),
                   offer(options.wrap.ads, ads)} {}

    template <class Service>
    Service& offer(const Wrapper<Service>& wrap, std::type_identity_t<Service>& real) {
        if (!wrap) return real;
        const std::shared_ptr<Service> wrapped = wrap(real);
        // A shared pointer to void still deletes the object by its real type, so wrappers of
        // different services fit in one list.
        wrappers.push_back(wrapped);
        return *wrapped;
    }

    SystemClock systemClock;
    const Clock& clock;
    DataFolder folder;
    std::unique_ptr<World> world;
    // An outer wrapper is put around this one, so sign-ins that it passes on are still seen by
    // `settle`.
    WatchedSignIn signIn{world->signIn()};
    Transport transport{clock, shareFolder() / "bundles", folder.path};
    HttpClient http{transport};
    BundleCache bundles{transport, folder.path / "bundles"};
    PreferencesFile preferences{folder.path / "preferences.json"};
    ThisDevice device{folder.path, isOnAnotherMachine(folder.settings.hosted)};
    NoUpdates update;
    NoPushMessages push;
    BlankAds ads;
    // Declared after the real services and before `services`: the wrappers go before what they
    // wrap, and the list exists when `offer` fills it.
    std::vector<std::shared_ptr<void>> wrappers;
    Services services;
};

Platform::Platform(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

Platform::~Platform() = default;

Result<std::unique_ptr<Platform>> Platform::open(const PlatformOptions& options) {
    const SystemClock systemClock;
    Result<DataFolder> folder =
        DataFolder::open(options.dataDir, options.settingsFile, options.clock ? *options.clock : systemClock);
    if (!folder) return folder.failure();
    // Comes before the world is opened, so an adjustment can still change which world that is.
    if (options.adjustSettings) options.adjustSettings(folder->settings);
    Result<std::unique_ptr<World>> world = openWorld(*folder, options.world);
    if (!world) return world.failure();
    return std::unique_ptr<Platform>(new Platform(std::make_unique<Parts>(options, *folder, std::move(*world))));
}

Services& Platform::services() {
    return parts_->services;
}

const DataFolder& Platform::folder() const {
    return parts_->folder;
}

void Platform::endFrame() {
    parts_->services.database.endFrame();
}

void Platform::settle() {
    parts_->signIn.settle();
    parts_->services.database.settle();
    parts_->services.chat.settle();
    parts_->http.settle();
    parts_->bundles.settle();
    parts_->preferences.settle();
}

Result<> Platform::flush(std::chrono::milliseconds timeout) {
    // Fixed before the flush, so both waits share the time: with a timeout of 5000 ms, a flush
    // that takes 800 leaves the reports 200.
    const auto reportsDue = std::chrono::steady_clock::now() + std::min(timeout, kReportPatience);
    parts_->services.preferences.save();
    Result<> stored = parts_->services.database.flush(timeout);
    parts_->http.finishPosts(reportsDue);
    // Only the database's result is returned; the reports and the preferences do not affect it.
    return stored;
}

}  // namespace ew

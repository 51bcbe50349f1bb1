/*
 * Wraps the game's HTTP, bundle and device services in objects that consult the observer's
 * switches at each call. A call is then answered with a failure, changed, noted down or passed on
 * to the service below. Since the switches are read on every call, they can be flipped while the
 * game runs, and the next request feels it. Reports are noted together with their pending replies,
 * and sorted into delivered and failed when they are collected.
 */
#include "driver/observed_services.h"

#include <utility>

#include "platform/services/bundles.h"
#include "platform/services/device.h"
#include "platform/services/http.h"

namespace ew {
namespace {

/// Heard in the next frame, as a real failure would be.
template <class T>
Reply<T> switchedOff() {
    const Answer<T> answer;
    answer.give(Failure{"the service is switched off"});
    return answer.reply();
}

// Holds the layer below: the wrapper that was there before, if any, around the real service.
// between_ must stay declared above inner_, because members are initialised in that order and
// inner_ may refer to what between_ owns.
template <class Service>
class Observed : public Service {
public:
    Observed(ObservedServices& observer, Service& real, const Wrapper<Service>& between)
        : observer_(observer), between_(between ? between(real) : nullptr), inner_(between_ ? *between_ : real) {}

protected:
    ObservedServices& observer_;
    std::unique_ptr<Service> between_;
    Service& inner_;
};

template <class Outer, class Service>
void putAround(Wrapper<Service>& wrapper, ObservedServices& observer) {
    // The earlier wrapper is copied into the lambda. Captured by reference, it would be this very
    // lambda after the assignment, and would call itself without end.
    wrapper = [&observer, between = wrapper](Service& real) {
        return std::make_unique<Outer>(observer, real, between);
    };
}

class ObservedBundles final : public Observed<Bundles> {
public:
    using Observed::Observed;

    BundleRequest fetch(const std::string& address, std::uint32_t version) override {
        return observer_.httpFails ? BundleRequest{switchedOff<Bundle>()} : inner_.fetch(address, version);
    }
};

class ObservedDevice final : public Observed<Device> {
public:
    using Observed::Observed;

    std::optional<float> batteryLevel() const override {
        return observer_.batteryLevel ? observer_.batteryLevel : inner_.batteryLevel();
    }
    // networkLost changes just this answer; failing the requests themselves is left to the other
    // switches.
    bool reachable() const override { return !observer_.networkLost && inner_.reachable(); }
    void openAddress(const std::string& address) override { observer_.openedAddresses.push_back(address); }

    std::string language() const override { return inner_.language(); }
    Reply<> checkPlatformServices() override { return inner_.checkPlatformServices(); }
    bool hasNotificationPermission() const override { return inner_.hasNotificationPermission(); }
    void requestNotificationPermission() override { inner_.requestNotificationPermission(); }
    void keepAwake() override { inner_.keepAwake(); }
    std::uint64_t entropy() override { return inner_.entropy(); }
    Result<> writeDataFile(const std::string& name, std::string_view bytes) override {
        return inner_.writeDataFile(name, bytes);
    }
};

}  // namespace

// Nested in ObservedServices, and so allowed to add to its private reports_.
class ObservedServices::ObservedHttp final : public Observed<Http> {
public:
    using Observed::Observed;

    Reply<std::string> get(const std::string& address, HttpLimits limits) override {
        const bool asksTheTime = address.find("/api/TimeZone/") != std::string::npos;
        if (observer_.httpFails || (observer_.timeFails && asksTheTime)) return switchedOff<std::string>();
        return inner_.get(address, limits);
    }

    Reply<> postForm(const std::string& address, const HttpForm& form, HttpLimits limits) override {
        if (observer_.httpFails) return switchedOff<Done>();
        Reply<> delivery = inner_.postForm(address, form, limits);
        // A form counts as a report when it has a field named "content". One refused by the switch
        // above is not noted at all.
        for (const auto& [name, value] : form) {
            if (name == "content") observer_.reports_.push_back({value, delivery});
        }
        return delivery;
    }
};

PlatformOptions ObservedServices::injectedInto(PlatformOptions options) {
    options.world = worldFaults.injectedInto(std::move(options.world));
    putAround<ObservedHttp>(options.wrap.http, *this);
    putAround<ObservedBundles>(options.wrap.bundles, *this);
    putAround<ObservedDevice>(options.wrap.device, *this);
    return options;
}

std::vector<std::string> ObservedServices::takeReports() {
    std::vector<std::string> delivered;
    // Empties the list before waiting for the replies. A report whose delivery failed is dropped
    // here and does not turn up in a later call.
    for (Report& report : std::exchange(reports_, {})) {
        if (report.delivery.get()) delivered.push_back(std::move(report.text));
    }
    return delivered;
}

}  // namespace ew

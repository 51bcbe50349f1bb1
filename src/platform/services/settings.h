#pragma once

#include <string>

#include "platform/services/date_time.h"

namespace ew {

/// The PostgreSQL server of a hosted world.
struct HostedSettings {
    /// Empty for the local world.
    std::string host;
    int port = 5432;
    std::string database = "emberwand";
    /// The role to sign in as, which is the player's id.
    std::string user;
    std::string password;
    /// libpq's sslmode. Empty: "verify-full", except on loopback.
    std::string sslMode;
    /// The certificate authority's file. Empty: the system's.
    std::string sslRootCert;
    /// Where the operator's own connections go instead of `host`, with the same port: one that no player can fill,
    /// such as the server's socket folder on its own machine. Empty: `host`. Players are given only `host`.
    std::string operatorHost;

    bool operator==(const HostedSettings&) const = default;
};

/// Where the operators hear from the game. These addresses are secrets: never log one.
struct ReportSettings {
    std::string errors = "local:reports/errors";
    std::string players = "local:reports/players";
    std::string inquiries = "local:reports/inquiries";
    std::string coupons = "local:reports/coupons";
    std::string ads = "local:reports/ads";
    std::string startUp = "local:reports/start-up";
    std::string sweeps = "local:reports/sweeps";
    std::string chat = "local:reports/chat";

    bool operator==(const ReportSettings&) const = default;
};

/// What the settings file decides. The defaults are here; each key and its meaning are in settings_file.cpp.
struct Settings {
    /// A time in Seoul.
    DateTime seasonEnd{2024, 7, 1};
    std::string supportEmail = "support@emberwand.example";
    std::string storePage = "https://emberwand.example/store";
    std::string communityLink = "https://emberwand.example/community";

    std::string versionTable = "local:bundles/versionTable.csv";
    /// The base address, to which the path "/api/TimeZone/zone" is added.
    std::string timeService = "local:time";
    ReportSettings reports;

    std::string testAdUnit = "rewarded-test";
    std::string realAdUnit = "rewarded";

    bool testMode = false;
    std::string testUserId = "tester";
    std::string testUserName = "테스터";

    HostedSettings hosted;

    bool isHosted() const { return !hosted.host.empty(); }
    bool operator==(const Settings&) const = default;
};

}  // namespace ew

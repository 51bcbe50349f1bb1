/*
 * Reads and writes the settings file through one table, made by `declare`, that ties each section
 * and key to a member of a `Settings`. Reading parses the TOML, looks every entry up in the table
 * and lets the `take` overload for the member's type check and store the value; the first fault
 * ends it with a failure. Writing walks the same table and prints each member with the matching
 * `written` overload. A setting added to the table is thereby both read and written.
 */
#include "platform/services/settings_file.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <sstream>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/files.h"

namespace ew {
namespace {

// One row of the table. `value` points into the `Settings` given to `declare`, so the row must not
// outlive it. The pointer's type selects the `take` and `written` overloads, and a new alternative
// needs one of each.
struct Setting {
    std::string_view section;
    std::string_view key;
    std::variant<std::string*, bool*, int*, DateTime*> value;
    std::string_view meaning;
};

// Keep the rows of a section together. `settingsText` starts a header whenever the section
// changes, so a section split in two would get two headers, and TOML does not allow a table to be
// defined twice.
std::vector<Setting> declare(Settings& s) {
    return {
        {"game", "season_end", &s.seasonEnd, "When the ranking season ends, in Seoul time."},
        {"game", "support_email", &s.supportEmail, "Where a suspended player is told to write."},
        {"game", "store_page", &s.storePage, "The page that the review button opens."},
        {"game", "community_link", &s.communityLink, "The page that the notice board's community button opens."},

        {"addresses", "version_table", &s.versionTable,
         "The list of bundles: a CSV with the columns fileName, version and downloadLink."},
        {"addresses", "time_service", &s.timeService,
         "The time service's base address. The game asks it for /api/TimeZone/zone?timeZone=Asia/Seoul."},

        {"reports", "errors", &s.reports.errors, "Errors in the log, and every opening of the error screen."},
        {"reports", "players", &s.reports.players, "A player reported by another player."},
        {"reports", "inquiries", &s.reports.inquiries, "Customer inquiries."},
        {"reports", "coupons", &s.reports.coupons, "Coupon use."},
        {"reports", "ads", &s.reports.ads, "Rewarded advertisements."},
        {"reports", "start_up", &s.reports.startUp, "New players, connections, and faults found while loading."},
        {"reports", "sweeps", &s.reports.sweeps, "Dungeon ticket sweeps."},
        {"reports", "chat", &s.reports.chat, "A copy of each chat line sent."},

        {"ads", "test_unit", &s.testAdUnit, "The rewarded advertisement unit of test mode."},
        {"ads", "real_unit", &s.realAdUnit, "The rewarded advertisement unit of the released game."},

        {"test", "enabled", &s.testMode,
         "Test mode skips the sign-in and the update gate, plays during maintenance and reports no error lines."},
        {"test", "user_id", &s.testUserId, "The player id of test mode."},
        {"test", "user_name", &s.testUserName, "The display name of test mode."},

        {"hosted", "host", &s.hosted.host, "The PostgreSQL server of a hosted world. Empty: the world on this device."},
        {"hosted", "port", &s.hosted.port, "The server's port."},
        {"hosted", "database", &s.hosted.database, "The database that holds the world."},
        {"hosted", "user", &s.hosted.user, "The role to sign in as, which is the player's id."},
        {"hosted", "password", &s.hosted.password, "The role's password."},
        {"hosted", "ssl_mode", &s.hosted.sslMode, "libpq's sslmode. Empty: verify-full, except on loopback."},
        {"hosted", "ssl_root_cert", &s.hosted.sslRootCert,
         "The file of the authority that signed the server's certificate. Empty: the system's authorities."},
        {"hosted", "operator_host", &s.hosted.operatorHost,
         "The operator's own way in, with the same port, which no player can fill. Empty: host."},
    };
}

// Each line must begin with "#", because this text heads a file that `parseSettings` has to be
// able to read back.
constexpr std::string_view kPreface =
    "# Emberwand's settings. A key that is left out keeps its default.\n"
    "#\n"
    "# An address may begin with http:// or https://. One that begins with local: is answered on this device, and\n"
    "# local reports go to reports.log in the data folder. Keep this file private: report addresses and the password\n"
    "# are secrets.\n";

/// Each `take` gives what the value should have been, or nothing when it was taken.
using Complaint = std::optional<std::string_view>;

// Nothing is converted: `enabled = 1` is not taken for true, nor a bare number for a text. On a
// complaint `value` is left as it was.
template <class T>
Complaint takeExact(const toml::node& node, T& value, std::string_view expected) {
    const std::optional<T> given = node.value_exact<T>();
    if (!given) return expected;
    value = *given;
    return std::nullopt;
}

Complaint take(const toml::node& node, std::string& value) {
    return takeExact(node, value, "a text in quotes");
}

Complaint take(const toml::node& node, bool& value) {
    return takeExact(node, value, "true or false");
}

// Serves every `int*` row, so an integer setting that is not a port would need a range of its own.
// Anything but an integer counts as 0, which is out of range, so `port = "5432"` and `port = 0`
// get the same complaint. The test comes before the cast, while the number still has 64 bits.
Complaint take(const toml::node& node, int& port) {
    const std::int64_t given = node.value_exact<std::int64_t>().value_or(0);
    if (given < 1 || given > 65535) return "a whole number from 1 to 65535";
    port = static_cast<int>(given);
    return std::nullopt;
}

// The time may stand in quotes, as a bare TOML date or as a bare date and time. At most one of the
// three branches writes to the stream, and all of them end in the same parser.
Complaint take(const toml::node& node, DateTime& value) {
    std::ostringstream text;
    if (const auto* quoted = node.as_string()) text << quoted->get();
    if (const auto* day = node.as_date()) text << day->get();
    if (const auto* moment = node.as_date_time()) text << moment->get();
    const std::optional<DateTime> given = DateTime::parseIso(text.str());
    if (!given) return "a time without a zone, such as 2026-07-01T00:00:00";
    value = *given;
    return std::nullopt;
}

// The formatter adds the quotes and escapes what needs it. Naming the flags replaces the library's
// defaults: non-ASCII text such as the Korean default name stays legible, and a line break is
// escaped, so each setting keeps to one line.
std::string written(const std::string& value) {
    std::ostringstream text;
    text << toml::toml_formatter(toml::value<std::string>(value), toml::format_flags::allow_unicode_strings);
    return text.str();
}

std::string written(const DateTime& value) {
    return value.iso();
}

// Covers `bool` as well as `int`, since fmt prints a `bool` as true or false, which are TOML's own
// words.
std::string written(std::integral auto value) {
    return fmt::format("{}", value);
}

Failure faultAt(std::string_view fileName, const toml::source_region& where, std::string_view fault) {
    return {fmt::format("{}, line {}: {}", fileName, where.begin.line, fault)};
}

Result<Settings> fromDocument(const toml::table& document, std::string_view fileName) {
    Settings settings;
    // The rows point into `settings`, so filling them in fills the result. A key that the document
    // lacks is never touched and keeps its default.
    const std::vector<Setting> declared = declare(settings);
    // The table iterates in the order of its keys, so of several faults the one reported need not
    // be the first in the file.
    for (const auto& [section, contents] : document) {
        if (!contents.is_table()) {
            return faultAt(fileName, section.source(), fmt::format("{} stands outside any [section]", section.str()));
        }
        for (const auto& entry : *contents.as_table()) {
            const std::string name = fmt::format("{}.{}", section.str(), entry.first.str());
            const auto setting = std::ranges::find(
                declared, name, [](const Setting& known) { return fmt::format("{}.{}", known.section, known.key); });
            // Unknown keys fail instead of being skipped, so a misspelt key cannot quietly leave a
            // default in force. A nested table such as [hosted.extra] ends here too, as the
            // unknown setting hosted.extra.
            if (setting == declared.end()) {
                return faultAt(fileName, entry.first.source(), fmt::format("there is no setting {}", name));
            }
            if (const auto expected =
                    std::visit([&](auto* value) { return take(entry.second, *value); }, setting->value)) {
                // The message names the key and the expected form but not the value given, since
                // the password and the report addresses pass through here.
                return faultAt(fileName, entry.first.source(), fmt::format("{} must be {}", name, *expected));
            }
        }
    }
    return settings;
}

}  // namespace

Result<Settings> parseSettings(std::string_view text, std::string_view fileName) {
    try {
        return fromDocument(toml::parse(text), fileName);
    } catch (const toml::parse_error& error) {
        // After the colon the parser quotes what it saw, which may be a password.
        const std::string_view fault = error.description();
        // Without a colon `find` gives npos, and the whole description is kept.
        return faultAt(fileName, error.source(), fault.substr(0, fault.find(':')));
    }
}

Result<Settings> readSettings(const std::filesystem::path& file) {
    const Result<std::string> text = readFile(file);
    if (!text) return text.failure();
    return parseSettings(*text, file.string());
}

// The result holds the password and the report addresses in plain text, so handle it as a secret.
std::string settingsText(const Settings& settings) {
    // `declare` needs a `Settings` that it can point into for writing, hence the copy.
    Settings values = settings;
    std::string text(kPreface);
    std::string_view section;
    for (const Setting& setting : declare(values)) {
        // `exchange` stores the new section and gives back the previous one, so the header is
        // added only on a change, and `section` already names the new one when it is formatted.
        if (std::exchange(section, setting.section) != setting.section) text += fmt::format("\n[{}]\n", section);
        const std::string value = std::visit([](const auto* held) { return written(*held); }, setting.value);
        text += fmt::format("# {}\n{} = {}\n", setting.meaning, setting.key, value);
    }
    return text;
}

}  // namespace ew

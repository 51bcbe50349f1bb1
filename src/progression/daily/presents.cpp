/*
 * Turns the stored mailbox text into presents and back, and pays them out. Mailbox::from sorts the
 * entries by the server's time but keeps their exact text, because claimPresent removes them from
 * the database by that text and not by position. Sending goes the other way: GivePresent builds an
 * entry, has stored() check it, and appends it.
 */
#include "progression/daily/presents.h"

#include <fmt/core.h>

#include "app/fatal_pop_ups.h"
#include "app/server_time.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "record/numbers.h"
#include "record/record_saver.h"

namespace ew {
namespace {

constexpr std::string_view kExpiryPattern = "yyyyMMddHHmm";

}  // namespace

// Needs at least five fields, so "ruby/100/Hello/Gift" is refused for want of an expiry. Fields
// after the fifth are ignored.
std::optional<PresentEntry> PresentEntry::parse(std::string_view entry) {
    const std::vector<std::string> fields = split(entry, "/");
    if (fields.size() < 5) return std::nullopt;
    const std::optional<int> count = parseInt(fields[1]);
    const std::optional<DateTime> expiry = DateTime::parse(fields[4], kExpiryPattern);
    if (!count || !expiry) return std::nullopt;
    return PresentEntry{fields[0], *count, fields[2], fields[3], *expiry};
}

std::optional<std::string> PresentEntry::stored() const {
    // The count and the expiry are formatted from numbers and cannot hold a separator, so only the
    // three texts are searched.
    if ((type + title + docu).find_first_of("/&") != std::string::npos) return std::nullopt;
    return fmt::format("{}/{}/{}/{}/{}", type, value, title, docu, expiry.format(kExpiryPattern));
}

// A present whose expiry equals `now` already counts as expired.
Mailbox Mailbox::from(std::string_view stored, DateTime now) {
    Mailbox mailbox;
    for (std::string& entry : split(stored, {&kPresentSeparator, 1})) {
        std::optional<PresentEntry> present = PresentEntry::parse(entry);
        if (!present) {
            mailbox.malformed.push_back(std::move(entry));
        } else if (present->expiry > now) {
            mailbox.presentList.push_back({std::move(entry), std::move(*present)});
        } else {
            mailbox.expired.push_back(std::move(entry));
        }
    }
    return mailbox;
}

RewardCode PresentEntry::reward() const {
    return fmt::format("{}/{}", type, value);
}

std::optional<Granted> claimPresent(Mailbox& mailbox, std::size_t row, Balances& balances, Database& database,
                                    const RunState& run, RecordSaver& saver) {
    if (row >= mailbox.presentList.size()) return std::nullopt;
    const auto claimed = mailbox.presentList.begin() + static_cast<std::ptrdiff_t>(row);
    const PresentEntry& present = claimed->present;
    // `present` refers into the list, so it is paid before the erase below, which ends that
    // reference.
    Granted paid = grant(balances, {present.reward()});

    const Path stored = mailboxOf(run);
    // Matched by its text, since the stored value may have changed after this mailbox was read.
    database.removeEntry(stored, kPresentSeparator, claimed->entry);
    for (const std::string& expired : mailbox.expired) database.removeEntry(stored, kPresentSeparator, expired);
    mailbox.presentList.erase(claimed);
    mailbox.expired.clear();
    // Comes after the removals, so that the payment is not saved ahead of them.
    saver.Save();
    return paid;
}

Task<Result<Snapshot>> readMailbox(SceneContext& context) {
    Result<Snapshot> presents = co_await context.services.database.read(mailboxOf(context.run));
    if (!presents) context.errorScreen.openprogramErrorPopUp("선물함 목록을 가져오는데 실패했습니다.");
    co_return presents;
}

Task<bool> GivePresent(SceneContext& context, std::string type, int gaesu, std::string title, std::string nae,
                       int day) {
    const DateTime now = co_await context.serverTime.GetServerDateTime();
    const PresentEntry present{type, gaesu, title, nae, now + std::chrono::days{day}};
    // now.isMin() means that the server gave no time, and an expiry counted from it would be
    // meaningless.
    const std::optional<std::string> entry = now.isMin() ? std::nullopt : present.stored();
    if (!entry) co_return false;
    // Only the success of this read matters, not its text: a mailbox that cannot be read gets
    // nothing appended.
    const Result<Snapshot> presents = co_await readMailbox(context);
    if (presents) context.services.database.appendEntry(mailboxOf(context.run), kPresentSeparator, *entry);
    co_return presents.ok();
}

// 1,565 minutes give 1 day, 2 hours and 5 minutes. Seconds are cut off, so the last minute reads
// as 0.
std::string timeLeftText(DateTime::Ticks left) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left).count();
    return fmt::format("{}일 {}시간 {}분 남음", minutes / (24 * 60), minutes / 60 % 24, minutes % 60);
}

}  // namespace ew

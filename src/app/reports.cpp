/*
 * Posts text reports to the endpoint of their channel and turns logged errors into such reports.
 * The log listener only queues text, because it may run on any thread; a routine empties the queue
 * once a frame and sends each entry as its own request. Failures are logged below the level that
 * the listener picks up.
 */
#include "app/reports.h"

#include "platform/services/http.h"
#include "platform/services/settings.h"

namespace ew {
namespace {

const std::string& endpoint(const ReportSettings& endpoints, ReportChannel channel) {
    switch (channel) {
        case ReportChannel::Players: return endpoints.players;
        case ReportChannel::Inquiries: return endpoints.inquiries;
        case ReportChannel::Coupons: return endpoints.coupons;
        case ReportChannel::Ads: return endpoints.ads;
        case ReportChannel::StartUp: return endpoints.startUp;
        case ReportChannel::Sweeps: return endpoints.sweeps;
        default: return endpoints.errors;
    }
}

}  // namespace

Reply<> Reports::SendToDiscord(const std::string& message, ReportChannel type) {
    return SendWebHook(endpoint(services_.settings.reports, type), message);
}

// The reply is shared between the caller and logFailure(), so a failure is logged even when the
// caller drops it.
Reply<> Reports::SendWebHook(const std::string& link, const std::string& message) {
    Reply<> reply = services_.http.postForm(link, {{"content", message}});
    routines_.start(logFailure(reply));
    return reply;
}

Routine Reports::logFailure(Reply<> reply) {
    const Result<> outcome = co_await reply;
    // Not as an error, or a failing endpoint would report itself for ever.
    if (!outcome) log::debug("{}", outcome.error());
}

void Reports::HandleLog(const RunState& run) {
    if (run.istest) return;
    // Formatted once, so later reports carry the id and nickname of this moment.
    const std::string opening = fmt::format("유저 아이디 : {0} 유저 닉네임 : {1} 에게 아래 오류가 발생했습니다.\r\n",
                                            run.userid, run.usernickname);
    // The listener uses `mutex_` and `logged_`. It is declared after them in the class and so
    // destroyed before them; keep that order.
    listener_.emplace([this, opening](const log::Line& line) {
        if (line.type < log::Type::Error) return;
        const std::lock_guard lock(mutex_);
        logged_.push_back(fmt::format("{}{}\r\n stackTrace: {}:{}\r\n LogType: {}", opening, line.text,
                                      line.where.file_name(), line.where.line(), log::name(line.type)));
    });
    routines_.start(sendLogged());
}

Routine Reports::sendLogged() {
    // Takes the whole queue under the lock and sends after releasing it. An error logged on this
    // thread while sending would otherwise lock the same mutex again through the listener.
    const auto take = [this] {
        const std::lock_guard lock(mutex_);
        return std::exchange(logged_, {});
    };
    while (true) {
        co_await nextFrame();
        for (const std::string& text : take()) SendToDiscord(text, ReportChannel::Errors);
    }
}

}  // namespace ew

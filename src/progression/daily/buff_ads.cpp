/*
 * Loads a rewarded advertisement, shows it on request and grants the buff when the reward callback
 * comes. `rewardedAd` holds the one that is ready and `shown_` the one last shown; showing moves
 * it from the first to the second, and the next load starts at once. `payBuff` puts the remaining
 * seconds into the run state and stores the end of the buff by the server's time.
 */
#include "progression/daily/buff_ads.h"

#include "app/alarm_manager.h"
#include "app/reports.h"
#include "app/server_time.h"
#include "platform/services/ads.h"
#include "platform/services/settings.h"
#include "record/record_saver.h"

namespace ew {
namespace {

constexpr std::chrono::seconds kBuffTime{3600};

void RewardAdEvents(RewardedAd& ad) {
    ad.listen({
        .paid = [](std::int64_t value,
                   const std::string& currency) { log::debug("Rewarded ad paid {} {}.", value, currency); },
        .impressionRecorded = [] { log::debug("Rewarded ad recorded an impression."); },
        .clicked = [] { log::debug("Rewarded ad was clicked."); },
        .opened = [] { log::debug("Rewarded ad full screen content opened."); },
        .closed = [] { log::debug("Rewarded ad full screen content closed."); },
        .failedToOpen =
            [](const std::string& error) {
                log::error("Rewarded ad failed to open full screen content with error : {}", error);
            },
    });
}

}  // namespace

Routine BuffAds::initialize() {
    const Result<> ready = co_await context_.services.ads.initialize();
    if (!ready) log::warning("the advertisement service did not start: {}", ready.error());
    // The load is tried even when the service did not start, and a failure then reaches the player
    // through the alert in `LoadAd`.
    routines_.restart(loading_, LoadAd());
}

Routine BuffAds::LoadAd() {
    rewardedAd.reset();
    const Settings& settings = context_.services.settings;
    const std::string& unit = context_.run.istest ? settings.testAdUnit : settings.realAdUnit;
    const std::string keyword = "리워드 광고 (엠버완드)";
    const Result<std::shared_ptr<RewardedAd>> ad = co_await context_.services.ads.loadRewarded(unit, keyword);
    if (!ad || !*ad) co_return context_.alarm.Alarm("알림", "광고 로드에 실패하였습니다.");
    rewardedAd = *ad;
    RewardAdEvents(*rewardedAd);
}

void BuffAds::ShowBuffAd() {
    if (rewardedAd && rewardedAd->canShow()) {
        shown_ = std::move(rewardedAd);
        shown_->show([this] { routines_.start(payBuff()); });
    } else {
        report("===광고 시청중단===");
        context_.alarm.Alarm("알림!", "광고 시청이 중단되었습니다.");
    }
    routines_.restart(loading_, LoadAd());
}

Routine BuffAds::payBuff() {
    report("===광고 시청 완료===");
    context_.alarm.Alarm("광고", "광고 시청 완료! 1시간동안 버프가 적용됩니다.");
    // Sets the full 3600 seconds and does not add to what is left, so another advertisement starts
    // the hour anew.
    context_.run.buffAdRemain = static_cast<int>(kBuffTime.count());
    const DateTime now = co_await context_.serverTime.GetServerDateTime();
    // Without the server's time the remaining seconds above still count, but no end is stored.
    // With it, a reward at 10:00:00 stores 11:00:00 of that day.
    if (!now.isMin()) context_.saver.write("Att/BuffRemainTime", (now + kBuffTime).format(kSecondPattern));
}

void BuffAds::report(std::string_view heading) {
    const RunState& run = context_.run;
    context_.reports.SendToDiscord(
        fmt::format("{}\r\n유저 아이디 : {}\r\n유저 닉네임 : {}", heading, run.userid, run.usernickname),
        ReportChannel::Ads);
}

}  // namespace ew

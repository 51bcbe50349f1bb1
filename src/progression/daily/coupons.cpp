/*
 * Redeems a coupon code that the player has typed. One routine looks up the rewards of the code,
 * searches the player's list of used codes, and only then enters the code there, reports it,
 * grants the rewards and saves. `check_` keeps a second press from starting another check while
 * the first waits for the database.
 */
#include "progression/daily/coupons.h"

#include "app/alarm_manager.h"
#include "app/reports.h"
#include "app/reward_pop_up.h"
#include "app/system_check.h"
#include "progression/daily/gifts.h"
#include "record/record_saver.h"

namespace ew {
namespace {

constexpr const char* kUnknown = "존재하지 않는 쿠폰입니다.";

}  // namespace

void Coupons::UseCoupon(InputField& input) {
    if (check_.running()) return;
    if (input.text().empty()) return context_.alarm.Alarm("알림", "쿠폰번호를 입력해주세요.");
    check_ = routines_.start(CouponCheck(input));
}

Routine Coupons::CouponCheck(InputField& input) {
    Database& database = context_.services.database;
    const RunState& run = context_.run;
    const std::string code = input.text();
    // The code becomes a step of a database path below, so a text that is no legal key is turned
    // away first.
    if (!isLegalKey(code)) co_return refuse(input, kUnknown);

    const Result<Snapshot> coupon = co_await database.read(Path("GameData/Coupon").child(code));
    if (!coupon) co_return failToRead();
    const std::optional<std::vector<RewardCode>> rewards = couponRewards(coupon->text());
    // Only a node that exists but cannot be understood is worth a warning. The player gets the
    // same answer as for an unknown code.
    if (coupon->exists() && !rewards) log::warning("a coupon's value is malformed: \"{}\"", coupon->text());
    if (!rewards) co_return refuse(input, kUnknown);

    const Path usedCoupons = run.node() / "UsedCoupon";
    const Result<Snapshot> used = co_await database.read(usedCoupons);
    if (!used) co_return failToRead();
    if (std::ranges::count(split(used->text(), "/"), code) > 0) co_return refuse(input, "이미 사용한 쿠폰입니다.");

    // Comes before the code is entered as used, so that stopping here leaves the coupon whole for
    // later.
    if (paysTickets(*rewards) && waitsForDailyReset(context_)) co_return;
    database.appendEntry(usedCoupons, '/', code);
    context_.reports.SendToDiscord(
        fmt::format("====유저 쿠폰사용====\r\n유저닉네임 : {}\r\n유저아이디 : {}\r\n쿠폰코드 : {}", run.usernickname,
                    run.userid, code),
        ReportChannel::Coupons);
    context_.rewards.GiveReward(*rewards);
    context_.saver.Save();
}

void Coupons::refuse(InputField& input, std::string why) {
    context_.alarm.Alarm("알림", std::move(why));
    input.setText("");
}

void Coupons::failToRead() {
    context_.alarm.Alarm("오류!", "쿠폰 정보를 받아오지 못했습니다.");
}

}  // namespace ew

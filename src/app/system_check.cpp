#include "app/system_check.h"

#include <fmt/ranges.h>

#include "app/alarm_manager.h"
#include "app/fatal_pop_ups.h"
#include "app/server_time.h"
#include "platform/engine/log.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "record/record_saver.h"

namespace ew {

namespace {

constexpr float kReadRetryPause = 1;
/// Reads of a stored value that fail while storing works will not come right by themselves.
constexpr int kMostTakeBackTries = 5;

}  // namespace

bool waitsForDailyReset(Context& context) {
    if (!context.saver.holdsDailyReset()) return false;
    context.alarm.Alarm("알림!", "새로운 하루를 확인하는 중입니다.\n잠시 후 다시 시도해 주세요.");
    return true;
}

SystemCheck::SystemCheck(SceneContext& context) : context_(context), routines_(context.time) {}

void SystemCheck::start() {
    lastCheckTime = context_.services.clock.localTime().format(kDayPattern);
    routines_.start(CheckSystem());
}

bool SystemCheck::payDailyReset() {
    RunState& run = context_.run;
    if (!run.dailyResetDue) return false;
    // Keys that an earlier reset could not take back hold this device's values of a day that another device paid: the
    // new day waits until they are read, and is paid on them.
    if (context_.saver.holdsDailyReset()) {
        if (!context_.saver.awaitsDailyReset() && !takingBack_.running()) {
            takingBack_ = routines_.start(takeBackDailyReset());
        }
        return false;
    }
    run.dailyResetDue = false;
    routines_.start(settleDailyReset(context_.saver.payDailyReset(run.dayBeforeReset, run.lastSystemAttDay)));
    return true;
}

Routine SystemCheck::settleDailyReset(Reply<bool> paid) {
    const Result<bool> stored = co_await paid;
    if (stored && *stored) {
        context_.saver.keepDailyReset();
        // Saves have left the reset's keys alone until now.
        context_.saver.Save();
        co_return;
    }
    if (!stored) {
        // Refused whole or lost, the commit stored nothing, and says nothing of the day: the record is as it was
        // before the reset, and the next check reads whether the day is paid.
        log::warning("The daily reset was not stored ({}): it is tried again", stored.error());
        context_.saver.undoDailyReset();
        context_.run.lastSystemAttDay = DateTime::min();
        co_return;
    }
    log::warning("Another device has paid today's daily reset: this one takes the stored values");
    takingBack_ = routines_.start(takeBackDailyReset());
}

Routine SystemCheck::takeBackDailyReset() {
    Database& database = context_.services.database;
    RecordSaver& saver = context_.saver;
    for (int tries = 0;;) {
        std::vector<std::pair<std::string, Reply<Snapshot>>> reads;
        for (std::string& key : saver.heldKeys()) {
            const Path path = context_.run.node() / key;
            reads.emplace_back(std::move(key), database.read(path));
        }
        std::optional<Failure> unread;
        for (auto& [key, reply] : reads) {
            const Result<Snapshot> stored = co_await reply;
            if (stored) {
                saver.takeBack(key, *stored);
            } else {
                unread = stored.failure();
            }
        }
        if (!unread) co_return;
        // While commits fail, or the line is down, reads do too, and the player is told of that: the values are read
        // once storage answers. Only a read that storage answered with a failure counts.
        if (!database.failing() && unread->cause != Failure::Cause::Unreachable) ++tries;
        if (tries >= kMostTakeBackTries) {
            if (!std::exchange(takeBackReported_, true)) {
                log::error(
                    "The daily reset that another device paid cannot be taken back ({}): {} stay unsaved and unspent "
                    "until a read of them succeeds, which each new day tries before it is paid, or the game starts "
                    "again",
                    unread->message, fmt::join(saver.heldKeys(), ", "));
            }
            co_return;
        }
        co_await realSeconds(kReadRetryPause);
    }
}

Routine SystemCheck::announceWhenStored(std::uint64_t before, std::uint64_t save) {
    const Database& database = context_.services.database;
    const auto isStored = [&database, save] { return database.stored(save); };
    co_await until(isStored);
    // A save that the world refused in part is not kept.
    if (database.lastLeftOut() <= before) saved();
}

Task<Snapshot> SystemCheck::read(Path path) {
    const Result<Snapshot> node = co_await context_.services.database.read(path);
    co_return node ? *node : Snapshot();
}

Routine SystemCheck::CheckSystem() {
    while (true) {
        co_await realSeconds(60);
        try {
            const bool stillSignedIn = co_await checkAll();
            if (!stillSignedIn) break;
        } catch (...) {
            // Whatever went wrong in one pass, the saves must go on.
            logCurrentException();
        }
        const std::uint64_t before = context_.services.database.mark();
        context_.saver.Save();
        routines_.restart(announcing_, announceWhenStored(before, context_.services.database.mark()));
        log::debug("시스템 체크 완료");
    }
    // The newer device's claim refuses this save, so that the run ends as a failed save does: nothing since is kept.
    context_.saver.Save();
    duplicateLogin();
}

Task<bool> SystemCheck::checkAll() {
    PlayerRecord& record = context_.record;
    CheckInterNet();
    co_await checkDay();

    const int seasonBefore = record.userRankingofRankSeason2;
    const int xpBefore = record.userRankingofXP;
    co_await checkRank("_Season2RealNowRanking", record.userRankingofRankSeason2);
    co_await checkRank("_xpNowRanking", record.userRankingofXP);

    const Snapshot dup = co_await read(context_.run.node() / "dup");
    if (dup.exists() && dup.text() != context_.run.dupcode) co_return false;

    co_await checkSwitches();
    capMonsters();
    if (seasonBefore == record.userRankingofRankSeason2 && xpBefore == record.userRankingofXP) {
        log::debug("둘다 변동이 없음");
    } else {
        ranksChanged(seasonBefore, xpBefore);
    }
    co_return true;
}

void SystemCheck::CheckInterNet() {
    if (context_.services.device.reachable()) return;
    context_.errorScreen.openprogramErrorPopUp(
        "인터넷 연결 오류! \r\n게임을 진행하기 위해서는 인터넷 연결이 필요합니다.");
}

Routine SystemCheck::checkDay() {
    const DateTime now = co_await context_.serverTime.GetServerDateTime();
    co_await context_.serverTime.TodaySystemAttandance(now);
    const bool paid = payDailyReset();
    if (paid) context_.saver.Save();

    const std::string today = context_.services.clock.localTime().format(kDayPattern);
    if (std::exchange(lastCheckTime, today) != today || paid) dayChanged();
}

Routine SystemCheck::checkRank(std::string key, int& rank) {
    const Snapshot stored = co_await read(context_.run.node() / key);
    rank = parseInt(stored.text()).value_or(rank);
}

Routine SystemCheck::checkSwitches() {
    RunState& run = context_.run;
    const Snapshot chatServer = co_await read(Path("GameData/chatserver"));
    if (chatServer.exists()) run.isOnlineChat = chatServer.text() != "1";

    const Snapshot maintenance = co_await read(Path("GameData/maintainance"));
    if (maintenance.text() == "1" && !maintenance_.running()) maintenance_ = routines_.start(Maintainance());

    const Snapshot chatBan = co_await read(run.node() / "ban/chatban");
    if (chatBan.exists()) run.isChatBan = chatBan.text() == "1";

    const Snapshot userBan = co_await read(run.node() / "ban/userban");
    run.isUserBan = userBan.text() == "1";
    if (run.isUserBan) {
        context_.errorScreen.openprogramErrorPopUp(
            fmt::format("계정이 정지되었습니다. \r\n계정이 정지되었습니다. 자세한 문의는 고객센터({})로 문의해주세요.",
                        context_.services.settings.supportEmail));
    }
}

Routine SystemCheck::Maintainance() {
    for (int left = 30; left > 0;) {
        context_.alarm.Alarm("점검 알림!", fmt::format("현재 점검이 예정되어있습니다. {}초후에 자동으로 저장 후 게임이 "
                                                       "종료됩니다. 자세한내용은 공지사항을 참고해주세요.",
                                                       left));
        const int step = left > 10 ? 20 : 1;
        co_await seconds(static_cast<float>(step));
        left -= step;
    }
    context_.saver.Save();
    context_.quit();
}

}  // namespace ew

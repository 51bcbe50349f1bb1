/*
 * Runs the whole start-up as one routine begun by a touch: platform services, sign-in, update
 * check, data bundles, the gates, and then the player's record. Each stage fills in part of the
 * shared run state that later stages use, so their order matters. A stage that cannot go on throws
 * a Stop with the text for the status line, which startUp() catches, and `finished` is then not
 * raised. Failures that the game can do without, such as a bundle that does not load, are only
 * logged.
 */
#include "app/startup/loading_manager.h"

#include "app/alarm_manager.h"
#include "app/music_manager.h"
#include "app/reports.h"
#include "app/server_time.h"
#include "app/startup/nickname_pop_up.h"
#include "platform/engine/install.h"
#include "platform/services/device.h"
#include "platform/services/http.h"
#include "platform/services/push.h"
#include "platform/services/settings.h"
#include "platform/services/sign_in.h"
#include "platform/services/update.h"

namespace ew {
namespace {

std::string padded(std::string_view text) {
    return fmt::format("    {}    ", text);
}

std::string unusableValue(std::string_view key) {
    return padded(fmt::format("저장된 값을 읽을 수 없습니다: {}", key));
}

}  // namespace

LoadingManager::LoadingManager(Context& context)
    : context_(context),
      screen_(&emplace<LoadingScreen>([this] { TouchToStart(); })),
      nickNamePopUp(&emplace<NickNamePopUp>(context, *this)),
      routines_(context.time) {
    // The pop-up raises this after the name is stored and the caution closed. nicknameGate() waits
    // for the flag.
    nickNamePopUp->released.connect([this] { getnickname = true; });
    Device& device = context.services.device;
    device.keepAwake();
    if (!device.hasNotificationPermission()) device.requestNotificationPermission();
}

void LoadingManager::status(std::string text) {
    screen_->statustext->setText(std::move(text));
}

// Takes the id and language from the run state, so it is of use only after startPlatform() and
// signIn() have filled them.
void LoadingManager::SendToDiscord(const std::string& lines) {
    context_.reports.SendToDiscord(
        fmt::format("======================\r\n{}\r\nGPG 식별번호 : {}\r\n국가 : {}\r\n======================", lines,
                    context_.run.userid, context_.run.userlang),
        ReportChannel::StartUp);
}

// Ends the start-up when the read fails. A node that does not exist is no failure: it comes back
// as a snapshot whose exists() is false, and the caller decides what that means.
Task<Snapshot> LoadingManager::read(Path path) {
    const Result<Snapshot> node = co_await context_.services.database.read(path);
    if (node) co_return *node;
    log::warning("cannot read {}: {}", path.text(), node.error());
    throw Stop{padded("데이터를 가져오지 못했습니다. 게임을 재시작 해주세요.")};
}

void LoadingManager::TouchToStart() {
    // Hidden before the routine starts, so that a second touch cannot start another one beside it.
    screen_->TouchToStartGO->setVisible(false);
    screen_->slider->setVisible(true);
    routines_.start(startUp());
}

Routine LoadingManager::startUp() {
    try {
        co_await startPlatform();
        co_await signIn();
        // signIn() sets `istest`, so this test has to come after it.
        if (!context_.run.istest) co_await CheckUpdate();
        co_await Check();
    } catch (const Stop& stop) {
        // Stop does not derive from std::exception, so it needs this handler of its own. Returning
        // here skips `finished`.
        status(stop.status);
        co_return;
    } catch (const std::exception&) {
        // The player gets a general message, and the exception travels on to whatever runs the
        // routine.
        status(padded("알 수 없는 오류가 발생했습니다. 게임을 재시작 해주세요."));
        throw;
    }
    finished();
}

Routine LoadingManager::startPlatform() {
    Services& services = context_.services;
    if (!services.device.reachable()) {
        context_.alarm.Alarm("오류!", "인터넷 연결이 끊어졌습니다.");
        throw Stop{"   인터넷 연결이 필요합니다. 게임을 재시작 해주세요   "};
    }
    const Result<> available = co_await services.device.checkPlatformServices();
    if (!available) {
        log::error("the platform's services are not available: {}", available.error());
        throw Stop{padded("필요한 서비스를 시작할 수 없습니다. 게임을 재시작 해주세요.")};
    }
    services.push.listen({[](const std::string&) { log::debug("Received a registration token"); },
                          [](const std::string& sender) { log::debug("Received a new message from: {}", sender); }});
    context_.run.userlang = services.device.language();
}

Routine LoadingManager::signIn() {
    const Settings& settings = context_.services.settings;
    // The test account is the starting value, and a real sign-in replaces it outside test mode.
    Account account{settings.testUserId, settings.testUserName};
    context_.run.istest = settings.testMode;
    if (settings.testMode) {
        context_.alarm.Alarm("로그인 성공", "테스트 계정으로 로그인합니다");
    } else {
        const Result<Account> signedIn = co_await context_.services.signIn.signIn();
        if (!signedIn) throw Stop{padded(signedIn.error())};
        account = *signedIn;
    }
    // Holds for the test account too: an empty name or an id that is no legal key ends the
    // start-up before either reaches the run state.
    if (account.displayName.empty() || !isLegalKey(account.id)) {
        throw Stop{padded("로그인에 실패했습니다. 사용할 수 없는 계정입니다.")};
    }
    context_.run.username = account.displayName;
    context_.run.userid = account.id;
}

Routine LoadingManager::CheckUpdate() {
    co_await seconds(0.5f);
    const Result<UpdateAvailability> update = co_await context_.services.update.availability();
    if (!update) throw Stop{padded("gpus에 접속할 수 없습니다. 스토어에서 업데이트 부탁드립니다.")};
    if (*update != UpdateAvailability::Available) co_return;
    context_.alarm.Alarm("업데이트 알림!", "필수 앱 업데이트가 필요합니다.");
    context_.services.update.startImmediateUpdate();
    // Thrown even though the update has just been started, so that this version does not go on
    // into the game.
    throw Stop{padded("필수 앱 업데이트가 필요합니다.")};
}

// The gates run from the general to the personal: maintenance, new user, nickname, suspension.
// Only a player who passes all of them has the record loaded. The loader lives in this routine,
// which awaits each stage that borrows it.
Routine LoadingManager::Check() {
    status(padded("버전 정보를 받아오는 중"));
    VersionTable table = co_await CheckBundleVersion();
    status(padded("패치를 진행하는 중"));
    co_await SerialLoadAssetBundle(std::move(table));

    // No answer does not end the start-up here: the minimum date-time goes on to the daily check,
    // which then reports true and leaves the reset alone.
    const DateTime nowTime = co_await context_.serverTime.GetServerDateTime();
    const bool dayReadable = co_await context_.serverTime.TodaySystemAttandance(nowTime);
    PlayerRecordLoader loader(context_.services.database, context_.record, context_.run, context_.tables, nowTime);
    co_await maintenanceGate();
    co_await newUserGate(loader);
    co_await nicknameGate();
    co_await suspensionGate();
    // Held back until the gates are through, so that a maintenance or suspension notice comes
    // before the message about the unreadable day.
    if (!dayReadable) throw Stop{unusableValue("Att/lastSystemAttDay")};
    co_await loadRecord(loader);

    SendToDiscord(fmt::format("<유저 접속>\r\n접속 버전{}\r\n유저ID :{}\r\n닉네임 : {}", applicationVersion(),
                              context_.run.userid, context_.run.usernickname));
}

Task<VersionTable> LoadingManager::CheckBundleVersion() {
    status(padded("접속중..."));
    const Reply<std::string> request = context_.services.http.get(context_.services.settings.versionTable);
    status(padded("서버 연결중..."));
    const Result<std::string> text = co_await request;
    // A failed download and a table that cannot be parsed end up in the same error and the same
    // message.
    const Result<VersionTable> table = text ? parseVersionTable(*text) : text.failure();
    if (!table) {
        log::warning("{}", table.error());
        throw Stop{padded("버전 정보를 받아오지 못했습니다. 게임을 재시작 해주세요.")};
    }
    status(padded("갱신중..."));
    const Result<> copied = context_.services.device.writeDataFile("versionTable.csv", *text);
    // The table in memory is what the start-up goes on with, so a failed copy is no reason to
    // stop.
    if (!copied) log::warning("{}", copied.error());
    co_return *table;
}

Routine LoadingManager::SerialLoadAssetBundle(VersionTable table) {
    bool hasMusic = false;
    // Counts from 1 for the status line, hence the index one lower. Bundle 2 of 5 at a progress of
    // 0.374 shows (2/5) and 37%.
    for (std::size_t row = 1; row <= table.size(); ++row) {
        const BundleRow& bundle = table[row - 1];
        status(padded(fmt::format("파일 확인중... ({0}/{1})", row, table.size())));
        const BundleRequest request = context_.services.bundles.fetch(bundle.downloadLink, bundle.version);
        // The test stands at the end so that each bundle gives up at least one frame, even when
        // its reply is ready at once.
        do {
            const auto percent = static_cast<int>(request.progress() * 100);
            status(percent == 0 ? "필수 파일 확인중..."
                                : fmt::format("패치 진행중... (최초 1회)({0}/{1}) {2}%", row, table.size(), percent));
            co_await nextFrame();
        } while (!request.reply.ready());

        const Result<Bundle> files = request.reply.get();
        if (!files) log::warning("{}", files.error());
        // The flag is exchanged last, so only a music bundle that did load sets it, and any later
        // row of that name is passed over.
        if (files && bundle.fileName == "music_134" && !std::exchange(hasMusic, true)) {
            context_.music.dataManager.Init(*files);
        }
    }
}

// Refuses when the node is missing as well as when it says "1"; any other text lets the player in.
// A test run shows the maintenance notice but carries on.
Routine LoadingManager::maintenanceGate() {
    status(padded("서버 확인중..."));
    const Snapshot maintenance = co_await read(Path("GameData/maintainance"));
    if (!maintenance.exists()) throw Stop{padded("서버 상태를 확인할 수 없습니다. 나중에 다시 시도하세요.")};
    if (maintenance.text() != "1") co_return;
    const std::string closed = padded("현재 서버 점검중입니다. 나중에 다시 시도하세요.");
    if (!context_.run.istest) throw Stop{closed};
    status(closed);
}

Routine LoadingManager::newUserGate(PlayerRecordLoader& loader) {
    const RunState& run = context_.run;
    const Snapshot attendance = co_await read(run.node() / "Att/Season2EarnAtt");
    loader.defaultSeasonAttendance(attendance);
    log::debug("보상 출석체크 있는지 확인 완료");

    const Snapshot id = co_await read(run.node() / "id");
    // A missing id marks a new player. Writing it here keeps the next start from reporting the
    // same player as new again.
    if (!id.exists()) {
        context_.services.database.set(run.node() / "id", run.userid);
        SendToDiscord("<신규 유저>\r\n닉네임 : " + run.username);
    }
    log::debug("id 가져오기 완료");
}

Routine LoadingManager::nicknameGate() {
    status(padded("닉네임 등록확인중..."));
    const Snapshot nickname = co_await read(context_.run.node() / "usernickname");
    if (nickname.exists()) {
        context_.run.usernickname = nickname.text();
    } else {
        nickNamePopUp->show();
        // No second read follows, because the pop-up puts the name into the run state itself
        // before it raises `released`.
        co_await until([this] { return getnickname; });
    }
    log::debug("닉네임 가져오기 완료");
}

Routine LoadingManager::suspensionGate() {
    const Path path = context_.run.node() / "ban";
    const Snapshot ban = co_await read(path);
    // Fills in whichever key is missing. The snapshot does not change with these writes, and a
    // missing key does not compare equal to "1", so the tests below treat it as not banned.
    for (const char* key : {"chatban", "userban"}) {
        if (!ban.child(key).exists()) context_.services.database.set(path / key, "0");
    }
    // A chat ban is only noted for the game, while a user ban ends the start-up.
    context_.run.isChatBan = ban.child("chatban").text() == "1";
    if (ban.child("userban").text() != "1") co_return;
    context_.alarm.Alarm("정지 알림!", fmt::format("정지된 계정입니다. 자세한 사항은 고객센터({})로 문의해주세요.",
                                                   context_.services.settings.supportEmail));
    throw Stop{padded("정지된 계정입니다. 접속할 수 없습니다.")};
}

Routine LoadingManager::loadRecord(PlayerRecordLoader& loader) {
    const std::size_t LoadingNumber = loader.steps().size();
    std::size_t number = 0;
    // The record in one read, which a save of another device that still plays lands wholly before or after: each step
    // takes its node from it, so that none sees half of one save and half of the next.
    const Snapshot record = co_await read(context_.run.node());
    for (const PlayerRecordLoader::Step& step : loader.steps()) {
        // Counted up before the division, so the bar reaches 1 on the last step. With 48 steps,
        // the twelfth sets it to 0.25.
        screen_->slider->setValue(static_cast<double>(++number) / static_cast<double>(LoadingNumber));
        const std::string progress = padded(fmt::format("플레이어 정보를 가져오는중 {}/{}", number, LoadingNumber));
        status(progress);
        // A step that reads nothing writes the duplicate code instead, from the device's entropy.
        if (!step.reads()) {
            loader.writeDupCode(context_.services.device.entropy());
            log::debug("{}", step.logLine);
            continue;
        }
        Snapshot node;
        // A shared step has a path of its own and so needs its own read; the others are cut out of
        // the record above.
        if (loader.isShared(step)) {
            node = co_await read(loader.pathOf(step));
        } else {
            node = record / step.node;
            // Nothing is waited for on this branch, so a frame is given up to let the bar and
            // status be drawn.
            co_await nextFrame();
        }
        const Result<> applied = loader.apply(step, node);
        if (applied) {
            log::debug("{}", step.logLine);
            continue;
        }
        log::warning("the stored value of {} cannot be used", applied.error());
        // A step without an alert stops with the key alone. One with an alert also raises it,
        // sends a report if it has a marker, and keeps the progress text on the status line.
        if (step.alert.empty()) throw Stop{unusableValue(applied.error())};
        context_.alarm.Alarm("오류!", std::string(step.alert));
        if (!step.reportMarker.empty())
            SendToDiscord(fmt::format("{}\r\n닉네임 : {}", step.reportMarker, context_.run.username));
        throw Stop{progress + "\n" + unusableValue(applied.error())};
    }
}

}  // namespace ew

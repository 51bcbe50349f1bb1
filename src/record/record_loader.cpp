/*
 * Fills the player's record, the run state and the balance tables from stored nodes, one step at a
 * time. steps() pairs each node with a reader; the default is readKeys, which goes through
 * readNode to the key table, while other readers split a node into children, interpret times or
 * set flags in the run state. Where a key has a new player's value, that value stands in for a
 * missing one, and it is also written when the whole node is absent. A value that a reader cannot
 * parse ends the step with a Failure naming the key.
 */
#include "record/record_loader.h"

#include "platform/engine/log.h"

namespace ew {
namespace {

// Shorter absences count as none: 9 minutes give 0, while 10 give 10.
constexpr int kLeastMinutesAway = 10;
constexpr int kMostMinutesAway = kMostDaysAway * 24 * 60;

Failure unusable(std::string_view key) {
    return {std::string(key)};
}

}  // namespace

// Turns a balance-table reader, chosen at compile time, into a step. Its error is put behind the
// step's node, so an error "5" under GameData/MonsterHp is reported as "GameData/MonsterHp/5".
template <Result<> (*Read)(const Snapshot&, BalanceTables&)>
Result<> PlayerRecordLoader::readTable(const Step& step, const Snapshot& node) {
    const Result<> outcome = Read(node, tables_);
    return outcome ? outcome : unusable(fmt::format("{}/{}", step.node, outcome.error()));
}

std::span<const PlayerRecordLoader::Step> PlayerRecordLoader::steps() {
    using Self = PlayerRecordLoader;
    // Being static, the array outlives the call and the returned span stays valid. A row without a
    // reader uses readKeys, and its node must equal the node of a table key: for a misspelled name
    // readNode finds nothing and still succeeds. The dup row has a null reader, so apply must not
    // be called with it; reads() tells them apart.
    static constexpr Step kSteps[] = {
        {"equipment", "장비 목록 가져오기 완료", &Self::readEquipment},
        {"getnowequip", "현재 장비 가져오기 완료"},
        {"GameData/DungeonMonsterHp", "던전 체력 가져오기 완료", &Self::readTable<readDungeonMonsterHp>,
         "오류코드 : 던전 몬스터 체력 오류", "<오류 : 던전 몬스터 체력 가져오기 오류>"},
        {"GameData/MonsterHp", "몬스터체력 가져오기 완료", &Self::readTable<readMonsterHp>,
         "오류코드 : 몬스터 체력 오류", "<오류 : 몬스터 체력 가져오기 오류>"},
        {"GameData/PromoteMonsterHp", "몬스터 승급전 체력 가져오기 완료", &Self::readTable<readPromoteMonsterHp>,
         "오류코드 : 승급전 체력 오류", "<오류 : 승급전 체력 가져오기 오류>"},
        {"coins", "코인 가져오기 완료"},
        {"rubys", "루비 가져오기 완료"},
        {"upgradestone", "강화석 가져오기 완료"},
        {"xp", "경험치 스테이지 가져오기 완료"},
        {"bestmap", "최고 스테이지 가져오기 완료"},
        {"nowmap", "현재 스테이지 가져오기 완료"},
        {"quest/repeat", "반복 퀘스트 가져오기 완료"},
        {"quest/day", "일일 퀘스트 가져오기 완료"},
        {"quest/day/complete", "일일 퀘스트 완료 목록 가져오기 완료"},
        {"BattlePassS2Real/Point", "배틀패스 포인트 가져오기 완료"},
        {"BattlePassS2Real/freePassEarn", "무료패스 획득 여부 가져오기 완료"},
        {"BattlePassS2Real/premiumPassEarn", "프리미엄 패스 획득 여부 가져오기 완료"},
        {"dup", "중복 접속 가져오기 완료", nullptr},
        {"playerBasePowerLevel", "기본 공격력  가져오기 완료"},
        {"player2XCriticalPercent", "2배 가져오기 완료"},
        {"player4XCriticalPercent", "4배 가져오기 완료"},
        {"player8XCriticalPercent", "8배 가져오기 완료"},
        {"player16XCriticalPercent", "16배 가져오기 완료"},
        {"player32XCriticalPercent", "32배 가져오기 완료"},
        {"Att/LastEnter", "마지막 접속 시간 가져오기 완료", &Self::readLastEnter},
        {"xpDungeonBest", "경험치 던전 최고 레벨 가져오기 완료"},
        {"goldDungeonBest", "골드 던전 최고 레벨 가져오기 완료"},
        {"dungeonticket", "던전 티켓들 가져오기 완료", &Self::readTickets},
        {"UserPromote", "유저의 승급 정보 가져오기 완료"},
        {"season2RealRanked", "랭킹전 최고점수 가져오기 완료"},
        {"_Season2RealNowRanking", "시즌2 랭킹 가져오기 완료"},
        {"_xpNowRanking", "경험치 랭킹 가져오기 완료"},
        {"chatbanuser", "채팅 차단 유저 가져오기 완료"},
        {"Earn/newUserReward", "신규유저 보상 획득 여부 가져오기 완료"},
        {"Skills", "스킬레벨 가져오기 완료", &Self::readSkillLevels},
        {"Skills/SkillEquip", "스킬장착된거 가져오기 완료"},
        {"Att", "오늘 보상 출석이 시스템 출석과 같은지 확인 완료", &Self::readAttendance,
         "getAttendance 가져오기 실패함\r\n나중에 다시 시도하세요"},
        {"Gacha", "뽑기 레벨과 개수 가져오기 완료"},
        {"Skills/Count", "스킬 개수 가져오기 완료"},
        {"Relics", "유물 개수 가져오기 완료"},
        {"Att/BuffRemainTime", "버프 남은 시간 가져오기 완료", &Self::readBuff},
        {"GuideMissionLevel", "가이드 미션 레벨 가져오기 완료"},
        {"skin", "스킨 목록 및 장착중인 스킨 가져오기 완료"},
        {"GameData/ticketallserver", "티켓 사용가능여부 확인 가져오기 완료", &Self::readTicketSwitch},
        {"Achievement", "업적 확인 확인 가져오기 완료"},
        {"Att/Season1EarnAtt", "프리시즌 출석보상 확인 완료", &Self::readPreviousSeason},
        {"player64XCriticalPercent", "64배 가져오기 완료"},
        {"event/clover", "이벤트 재화 클로버 가져오기 완료"},
    };
    return kSteps;
}

// keys_ points into `record` and takes fresh values such as the skin list from it at this moment.
// Database, record, run state and tables are kept by reference and must outlive the loader.
PlayerRecordLoader::PlayerRecordLoader(Database& database, PlayerRecord& record, RunState& run, BalanceTables& tables,
                                       DateTime nowTime)
    : database_(database), record_(record), run_(run), tables_(tables), nowTime_(nowTime), keys_(recordKeys(record)) {}

// "coins" is looked up under the player's node, while "GameData/MonsterHp" is a full path by
// itself.
Path PlayerRecordLoader::pathOf(const Step& step) const {
    return isShared(step) ? Path(step.node) : run_.node() / step.node;
}

Result<> PlayerRecordLoader::readKeys(const Step& step, const Snapshot& node) {
    return readNode(step.node, node);
}

/// Only a missing node is filled in. One that stands without a child, or holds a plain value where its children
/// belong, gives that child a new player's value and writes nothing for it: the next save stores the child, and one
/// damaged node does not keep the player out.
Result<> PlayerRecordLoader::readNode(std::string_view name, const Snapshot& node) {
    for (const RecordKey& key : keys_) {
        if (key.node != name) continue;
        // Stands ahead of the SaveOnly test, so that a save-only key with a fresh value, such as
        // skin/skinList, is also written for a new player.
        if (!node.exists() && key.fresh.exists()) database_.set(run_.node() / key.key, key.fresh);
        if (key.use == RecordKey::Use::SaveOnly) continue;

        // For the node "skin" and the key "skin/nowSkin", substr(5) leaves "nowSkin".
        const Snapshot stored = key.key == name ? node : node / key.key.substr(name.size() + 1);
        const Snapshot& value = stored.exists() ? stored : key.fresh;
        // With neither a stored nor a fresh value the field keeps its default. The first unusable
        // value ends the loop, and the keys handled before it stay loaded.
        if (value.exists() && !key.load(value.text())) return unusable(key.key);
    }
    return Done{};
}

// No table key has "equipment" itself as its node: the keys sit one level lower, so each weapon's
// child goes to readNode under its full name. A single weapon missing from a node that exists is
// therefore filled in and written too.
Result<> PlayerRecordLoader::readEquipment(const Step&, const Snapshot& node) {
    for (const std::string_view code : namesOf<WeaponCode>) {
        const std::string name = fmt::format("equipment/{}", code);
        // NAME is not in the key table, so RecordSaver::Save does not write it; it is stored here,
        // once the weapon is found missing.
        if (!node.child(code).exists()) database_.set(run_.node() / name / "NAME", std::string(code));
        if (Result<> outcome = readNode(name, node.child(code)); !outcome) return outcome;
    }
    return Done{};
}

// Picks only the level keys out of Skills; the counts and the equipped list below that node have
// steps of their own.
Result<> PlayerRecordLoader::readSkillLevels(const Step&, const Snapshot& node) {
    for (const std::string_view code : namesOf<SkillCode>) {
        const std::string key = fmt::format("{}Level", code);
        if (Result<> outcome = readNode("Skills/" + key, node.child(key)); !outcome) return outcome;
    }
    return Done{};
}

Result<> PlayerRecordLoader::readTickets(const Step& step, const Snapshot& node) {
    // Has to run first: for a missing node it loads 0 tickets, which would otherwise overwrite the
    // amounts given below.
    Result<> outcome = readKeys(step, node);
    // A record without tickets gets a day's worth, even if today's reset is marked as paid.
    if (!node.exists() && !run_.dailyResetDue && !run_.lastSystemAttDay.isMin()) {
        // A scratch record goes through the reset, so the amounts follow DailyReset and nothing
        // but the tickets reaches the real record. The database keeps the zeros just written until
        // a save.
        PlayerRecord newDay;
        DailyReset(newDay);
        for (const Dungeon dungeon : allOf<Dungeon>)
            record_.dungeons[dungeon].tickets = newDay.dungeons[dungeon].tickets;
    }
    return outcome;
}

Result<> PlayerRecordLoader::readLastEnter(const Step& step, const Snapshot& node) {
    if (!node.exists()) {
        log::debug("시간이 없습니다.");
        return Done{};
    }
    const std::optional<DateTime> left = DateTime::parse(node.text(), kMinutePattern);
    if (!left) return unusable(step.node);
    // Whole minutes, rounded towards zero. A stored time ahead of nowTime_ gives a negative count,
    // which ends as 0 on the next line.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(nowTime_ - *left).count();
    // The cap is applied before the cast, so the result fits an int.
    run_.userAwayMinute = minutes < kLeastMinutesAway ? 0 : static_cast<int>(std::min<long>(minutes, kMostMinutesAway));
    return Done{};
}

Result<> PlayerRecordLoader::readAttendance(const Step& step, const Snapshot& node) {
    if (!node.exists()) return unusable(step.node);
    // A new day is not stored yet; without the server's time, the stored day is the best guess.
    const std::string today = run_.lastSystemAttDay.isMin() ? node.child("lastSystemAttDay").text()
                                                            : run_.lastSystemAttDay.format(kDayPattern);
    // Without the check for an empty day, two empty texts would compare equal and set isEarnAtt
    // although no day is known.
    run_.isEarnAtt = !today.empty() && (node / "Season2EarnAtt/lastAttDay").text() == today;
    return Done{};
}

Result<> PlayerRecordLoader::readBuff(const Step& step, const Snapshot& node) {
    if (!node.exists()) {
        // Stores a time long past, so that a later start finds a buff that has ended.
        database_.set(pathOf(step), "1999-08-27-01-30-00");
        return Done{};
    }
    const std::optional<DateTime> end = DateTime::parse(node.text(), kSecondPattern);
    if (!end) return unusable(step.node);
    // A minimum nowTime_ means that the server's time is not known, and subtracting it would leave
    // an enormous remainder. A buff that ends at this very moment counts as over.
    if (nowTime_.isMin() || nowTime_ >= *end) {
        log::debug("이미 지났습니다.");
        return Done{};
    }
    // Adds to what buffAdRemain already holds: an end 90 seconds ahead adds 90.
    addSaturating(run_.buffAdRemain, std::chrono::duration_cast<std::chrono::seconds>(*end - nowTime_).count());
    log::debug("남은 시간은{}초 입니다.", run_.buffAdRemain);
    return Done{};
}

Result<> PlayerRecordLoader::readTicketSwitch(const Step& step, const Snapshot& node) {
    if (node.exists() && !parseInt(node.text())) return unusable(step.node);
    // An empty optional is unequal to 1, so tickets stay usable when there is no number to read;
    // the value 1 alone turns them off.
    run_.canTicketUse = parseInt(node.text()) != 1;
    return Done{};
}

Result<> PlayerRecordLoader::readPreviousSeason(const Step&, const Snapshot& node) {
    // Compared as text, so only the exact form "30" sets the flag.
    run_.isPreSeasonAttReward = node.child("allAttDay").text() == "30";
    return Done{};
}

void PlayerRecordLoader::writeDupCode(std::uint64_t entropy) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    run_.dupcode.resize(8);
    // Spells entropy in base 36, lowest digit first: 37 gives the digits 1 and 1 and then zeros,
    // hence "BBAAAAAA". Eight letters hold the remainder modulo 36^8, so larger values repeat
    // codes.
    for (char& letter : run_.dupcode) {
        letter = kAlphabet[entropy % kAlphabet.size()];
        entropy /= kAlphabet.size();
    }
    database_.claim(run_.node() / "dup", run_.dupcode);
}

void PlayerRecordLoader::defaultSeasonAttendance(const Snapshot& node) {
    if (node.exists()) return;
    database_.set(run_.node() / "Att/Season2EarnAtt/allAttDay", 0);
    // A past day, so that readAttendance does not find it equal to today.
    database_.set(run_.node() / "Att/Season2EarnAtt/lastAttDay", "2021-01-01");
}

}  // namespace ew

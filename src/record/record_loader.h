#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/services/database.h"
#include "record/balance_tables.h"
#include "record/record_keys.h"
#include "record/run_state.h"

namespace ew {

/// The readers of the 48 loading steps. The loading routine takes each step's node from one read of the whole record,
/// or reads it from the world's tables, and hands it to `apply`.
///
/// The loader fills in what is missing and overwrites nothing. What a start pays (the daily reset, the idle reward, the
/// previous season's bonus) it only notes in the `RunState`: the game scene's start pays it and stores its marks in
/// one commit, so that a start which stops half-way loses and doubles nothing.
class PlayerRecordLoader {
public:
    struct Step {
        std::string_view node;  ///< Below the player's node, unless it begins with "GameData/".
        std::string_view logLine;
        Result<> (PlayerRecordLoader::*read)(const Step&, const Snapshot&) = &PlayerRecordLoader::readKeys;
        /// What the player and the operators are told when the step fails, where it has words of its own.
        std::string_view alert = {};
        std::string_view reportMarker = {};

        /// The step that writes the duplicate-login code reads nothing.
        bool reads() const { return read != nullptr; }
    };

    /// `nowTime` is the server time of this start, or the minimum date-time.
    PlayerRecordLoader(Database& database, PlayerRecord& record, RunState& run, BalanceTables& tables,
                       DateTime nowTime);

    static std::span<const Step> steps();
    Path pathOf(const Step& step) const;
    /// A step of the world's tables, which the player's record does not hold.
    static bool isShared(const Step& step) { return step.node.starts_with("GameData/"); }
    /// Fails with the key whose stored value cannot be used.
    Result<> apply(const Step& step, const Snapshot& node) { return (this->*step.read)(step, node); }

    /// Makes this device the one that may write the record.
    void writeDupCode(std::uint64_t entropy);
    /// Starts this season's attendance board if `node`, its record, is missing.
    void defaultSeasonAttendance(const Snapshot& node);

private:
    Result<> readKeys(const Step& step, const Snapshot& node);
    Result<> readNode(std::string_view name, const Snapshot& node);
    Result<> readEquipment(const Step& step, const Snapshot& node);
    Result<> readSkillLevels(const Step& step, const Snapshot& node);
    Result<> readTickets(const Step& step, const Snapshot& node);
    template <Result<> (*Read)(const Snapshot&, BalanceTables&)>
    Result<> readTable(const Step& step, const Snapshot& node);
    Result<> readLastEnter(const Step& step, const Snapshot& node);
    Result<> readAttendance(const Step& step, const Snapshot& node);
    Result<> readBuff(const Step& step, const Snapshot& node);
    Result<> readTicketSwitch(const Step& step, const Snapshot& node);
    Result<> readPreviousSeason(const Step& step, const Snapshot& node);

    Database& database_;
    PlayerRecord& record_;
    RunState& run_;
    BalanceTables& tables_;
    DateTime nowTime_;
    std::vector<RecordKey> keys_;
};

}  // namespace ew

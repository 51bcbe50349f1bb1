#pragma once

#include <string>

#include "app/context.h"
#include "platform/engine/routine.h"
#include "platform/services/path.h"
#include "platform/services/snapshot.h"

namespace ew {

/// A claim that spends, marks or credits what an unanswered daily reset holds back from saves (tickets, the daily
/// quests, the roulette's turns) waits for the answer, so that no fault can store it apart from what it paid for.
/// Tells the player so, and answers true, while it must wait.
bool waitsForDailyReset(Context& context);

/// Once a minute of real time: looks at all that can change outside this device, and saves.
class SystemCheck {
public:
    explicit SystemCheck(SceneContext& context);

    /// The first pass comes a minute later. Only a duplicate login ends the passes.
    void start();
    /// Pays the daily reset if it is due, and writes it with its day. The store makes it only if no other device has
    /// paid that day first; if one has, the record takes back what is stored. The caller saves in the same frame.
    bool payDailyReset();

    /// On the device's calendar or the server's.
    Signal<> dayChanged;
    Signal<> duplicateLogin;
    /// The moment to remove monsters above the field's cap.
    Signal<> capMonsters;
    /// With the season rank and the experience rank as they were before.
    Signal<int, int> ranksChanged;
    /// Once the latest pass's save is stored.
    Signal<> saved;

private:
    Routine CheckSystem();
    /// One pass, up to its save. False when another device has signed in.
    Task<bool> checkAll();
    void CheckInterNet();
    Routine checkDay();
    Routine checkRank(std::string key, int& rank);
    Routine checkSwitches();
    Routine settleDailyReset(Reply<bool> paid);
    /// Reads the stored values of the keys that the reset held, and takes them. A take-back that storage answers with
    /// failures is reported, and its keys stay held until a later one reads them: this device's values would pay the
    /// day a second time.
    Routine takeBackDailyReset();
    /// Of the save whose writes come after `before`, up to `save`.
    Routine announceWhenStored(std::uint64_t before, std::uint64_t save);
    Routine Maintainance();
    /// A read that fails counts as a missing node.
    Task<Snapshot> read(Path path);

    SceneContext& context_;
    std::string lastCheckTime;
    RoutineId maintenance_;
    RoutineId takingBack_;
    /// The operators hear once a run of keys that cannot be taken back.
    bool takeBackReported_ = false;
    RoutineId announcing_;
    Routines routines_;
};

}  // namespace ew

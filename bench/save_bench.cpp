// How long a save holds the main thread. Its budget is 1 ms.

#include <benchmark/benchmark.h>

#include "platform/hosted/platform.h"
#include "record/record_saver.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

void SaveOnTheMainThread(benchmark::State& state) {
    const TempFolder folder;
    const auto platform = Platform::open({.dataDir = folder.path()});
    if (!platform) return state.SkipWithError(platform.error().c_str());
    PlayerRecord record;
    record.usercoin = record.userXP = record.playerBasePowerLevel = BigInt(std::string(60, '9'));
    const RunState run{.userid = "player"};
    RecordSaver saver((*platform)->services().database, record, run, [] { return DateTime(2026, 5, 1); });

    for ([[maybe_unused]] const auto iteration : state) {
        saver.Save();
        (*platform)->endFrame();
        // In the game a minute passes here, and the commit is long stored.
        state.PauseTiming();
        (*platform)->settle();
        ++record.usercoin;
        state.ResumeTiming();
    }
}
BENCHMARK(SaveOnTheMainThread)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ew

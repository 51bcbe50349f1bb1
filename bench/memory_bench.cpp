#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "game/game_scene.h"
#include "scenes.h"

namespace ew {
namespace {

double residentMegabytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// Opens and closes every pop-up that the field's buttons lead to, and draws a batch on the way.
void visitEveryPopUp(Player& player) {
    player.closePopUps();
    for (const std::string& control : player.controls()) {
        if (control.find("::Open") == std::string::npos) continue;
        player.tap(control);
        player.wait(0.5);
        if (player.canTap("GachaPopUp::btn1(300)")) player.tap("GachaPopUp::btn1(300)");
        player.closePopUps();
    }
}

/// The whole process's resident memory over 24 game hours at speed 5 without a window.
void MemoryOverADay(benchmark::State& state) {
    constexpr double kGameHour = 3600;
    PlayGround ground;
    Player player(ground.folder.path());
    RecordKeys keys = massacre();
    keys.emplace_back("rubys", "1000000000");
    player.startWith(keys);
    player.scene().battle.setGameSpeed(5);

    const Scheduler& time = player.scene().context.time;
    std::vector<double> afterEachHour;
    for (auto _ : state) {
        for (const double end = time.gameTime() + kGameHour; time.gameTime() < end;) {
            visitEveryPopUp(player);
            player.wait(60);
            // The driver keeps these for whoever asks; the game does not.
            player.alerts();
            player.reports();
        }
        afterEachHour.push_back(residentMegabytes());
    }
    state.counters["first_hour_MB"] = afterEachHour.front();
    state.counters["last_hour_MB"] = afterEachHour.back();
    state.counters["growth_percent"] = (afterEachHour.back() / afterEachHour.front() - 1) * 100;
}
BENCHMARK(MemoryOverADay)->Iterations(24)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ew

#include <benchmark/benchmark.h>

#include <algorithm>

#include "game/application.h"
#include "game/game_scene.h"
#include "scenes.h"

namespace ew {
namespace {

/// The game's work in the frame of a batch of 300, without the drawing: paying, drawing lots, granting, marking,
/// starting 300 icons, the battle's steps and the layout. It should stay under 8 ms.
void GachaBatchOf300(benchmark::State& state) {
    PlayGround ground;
    Player player(ground.folder.path());
    player.startWith({{"rubys", "1000000000"}});
    player.tap("OpenGachaPopUp");
    Application& application = *player.driver().application();

    double worst = 0;
    for (auto _ : state) {
        player.wait(1.2);
        const double spent = cpuSecondsOf([&] {
            player.scene().gacha.drawBatch(DrawKind::weapons, 300);
            application.frame(1.0 / 60);
            application.stage().present();
        });
        state.SetIterationTime(spent);
        worst = std::max(worst, spent);
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(GachaBatchOf300)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ew

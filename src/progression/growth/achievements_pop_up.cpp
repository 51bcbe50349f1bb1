/*
 * Lists the kinds of monster, each with its portrait, name, kill count and a bar that fills
 * towards the cap. The rows hold references into the player's record, so they follow new kills
 * without being rebuilt, and the record has to outlive the pop-up.
 */
#include "progression/growth/achievements_pop_up.h"

#include <fmt/core.h>

#include "battle/view/enemy_view.h"
#include "platform/engine/stage.h"
#include "progression/growth/portrait.h"
#include "record/player_record.h"

namespace ew {
namespace {

// `kills` must refer to the record's own counter: the label and the bar read it long after this
// returns, and a temporary would dangle.
Make<Node> monsterRow(Art& art, MonsterKind kind, const int& kills) {
    // Whole steps only: were the step 100, then 250 kills would count as 2.
    auto progress = [&kills] { return fmt::format("{} ({}/{} 완료)", kills, kills / kKillStep, kKillCap / kKillStep); };
    return card(portrait(lookOf(kind), 96).background(theme::well),
                column(8,
                       row(8,
                           liveLabel([&art, kind] { return monsterName(art, lookOf(kind)); },
                                     theme::heading.sized(24).left())
                               .oneLine()
                               .grow(),
                           liveLabel(std::move(progress), theme::note.sized(20)).oneLine()),
                       make<ProgressBar>().watch([&kills](ProgressBar& bar) { bar.setValue(1.0 * kills / kKillCap); }))
                    .centred()
                    .grow())
        .padding({8, 8, 16, 8});
}

}  // namespace

AchievementsPopUp::AchievementsPopUp(SceneContext& context)
    : PopUp(context.time,
            {"업적", "AchievementsPopUp::CloseAchievementsPopUp", [this] { CloseAchievementsPopUp(); }, {660, kTall}}) {
    body().add(
        label(fmt::format("같은 몬스터를 {} 마리 처치할 때마다 공격력이 오릅니다.", GetText(kKillStep)), theme::note));
    body().add(scrollList(8).each(allOf<MonsterKind>, [&context](MonsterKind kind) {
        return monsterRow(context.stage.art(), kind, context.record.monsterCounts[kind]);
    }));
}

}  // namespace ew

/*
 * Sends icons from each result's place in the grid to the centre of a menu button chosen by the
 * kind of reward, with small random delays so that they don't all leave together.
 */
#include "gacha/gacha_earn.h"

#include "app/flying_icons.h"
#include "app/game_object_manager.h"
#include "platform/engine/stage.h"

namespace ew {

const Node* GachaEarn::targetOf(RewardKind item) const {
    if (std::holds_alternative<SkillCode>(item)) return skill;
    return std::holds_alternative<RelicCode>(item) ? upgrade : inventory;
}

void GachaEarn::DoStart(const std::vector<ResultGrid::Result>& results) {
    for (const auto& [item, count, at] : results) {
        const Node* target = targetOf(item);
        // A button that was not set skips its results' icons.
        if (!target) continue;
        const std::string picture = GameObjectManager::pictureOf(item);
        const Vec2 to = context_.stage.canvasRect(*target).centre();
        for (int i = 0; i < count; ++i) {
            context_.flyingIcons.fly(
                {.picture = picture, .from = at, .to = to, .delay = scatter_.range(0.f, 0.2f), .ease = Ease::InBack});
        }
    }
}

}  // namespace ew

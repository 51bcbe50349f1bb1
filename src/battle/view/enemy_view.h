#pragma once

#include "app/kit/widgets.h"
#include "app/local_settings.h"
#include "battle/enemy.h"
#include "platform/engine/rig.h"

namespace ew {

class Art;

/// The name that the player reads for a monster.
std::string monsterName(Art& art, const MonsterLook& look);
std::string monsterName(Art& art, const EnemyPlan& plan);
/// The share of its hit points that it has left.
double healthOf(const Enemy& enemy);

/// A monster's figure, standing at its feet, with its bar and name once it was hit. It goes when the monster does.
class EnemyView : public Node {
public:
    EnemyView(Enemy& enemy, const Node& magician, Art& art, const LocalSettings& settings);

    /// From a monster's centre down to its feet.
    static float feetBelow(const EnemyPlan& plan);

protected:
    void refresh() override;

private:
    Handle<Enemy> enemy_;
    const Node& magician_;
    const LocalSettings& settings_;
    Rig* figure_ = nullptr;
    Image* crown_ = nullptr;
    Node* overhead_ = nullptr;
    ProgressBar* bar_ = nullptr;
    Vec2 head_;
};

}  // namespace ew

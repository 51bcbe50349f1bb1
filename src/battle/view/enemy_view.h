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

/// The monsters' name plates, in a layer above every figure. Where plates would overlap, only the nearest of them is
/// drawn: in a heap no name could be read.
class NamePlates : public Node {
protected:
    void refresh() override;

private:
    std::vector<Node*> wanted_;
    std::vector<Rect> drawn_;
};

/// A monster's figure, standing at its feet, with its plate of bar and name once it was hit. It goes when the monster
/// does, and its plate with it.
class EnemyView : public Node {
public:
    EnemyView(Enemy& enemy, const Node& magician, Art& art, const LocalSettings& settings, NamePlates& plates);

    /// From a monster's centre down to its feet.
    static float feetBelow(const EnemyPlan& plan);
    /// None for a boss: its bar, if it has one, is in the boss panel.
    const Node* plate() const { return overhead_; }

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

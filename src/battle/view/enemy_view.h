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

/// The monsters' name plates, in a layer above every figure. A plate never covers another, the magician's face, or the
/// face of a monster in front of its own; where plates would meet, the nearest is drawn: in a heap no name could be
/// read. A plate that has to give way fades out (at once, from the magician's face) and stays away for a while, and one
/// that is drawn keeps its place until something runs into it, so that in a moving crowd no plate blinks and a spot
/// does not change hands from frame to frame.
class NamePlates : public Node {
public:
    /// A monster's plate, which it shows once the monster was hit. `face` is measured from the figure's position.
    void track(Node& plate, const Node& figure, Rect face);
    /// A face that no plate may cover, measured from the figure's position.
    void keepClear(const Node& figure, Rect face);
    /// Where plates are drawn in this frame, in this node's coordinates.
    std::vector<Rect> drawnPlaces() const;

protected:
    void refresh() override;

private:
    struct Plate {
        Handle<Node> plate;
        Handle<const Node> figure;
        Rect face;
        bool drawn = false;
        /// When it last came or went, in real time.
        double since = -1e9;
    };

    bool coversTheKeptFace(const Rect& place) const;
    bool coversAFace(const Rect& place, const Plate& owner) const;

    std::vector<Plate> tracked_;
    Handle<const Node> keptFigure_;
    Rect keptFace_;
    double seenAt_ = 0;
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
    /// Where its damage numbers begin, from its position: above its plate, which they leave readable.
    Vec2 numbersFrom() const;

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

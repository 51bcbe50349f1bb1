#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/skeleton.h"

namespace ew {

/// An animated figure of `assets/rigs`. Its origin lies at the centre of its box, which is a point unless it is
/// given a size. A trigger plays once over whatever a set bool plays, and with neither it rests.
class Rig : public Node {
public:
    explicit Rig(std::string name, std::vector<std::string> skins = {});

    /// Its size, drawn afresh and so sharp, unlike `scale`. Every value fills the cache anew: do not animate it.
    float zoom = 1;
    /// Faces left.
    bool mirrored = false;
    bool glowing = false;
    TimeBase time = TimeBase::Game;
    /// Seconds by which its loops run ahead, so that a crowd does not move as one.
    float phase = 0;

    const std::string& name() const { return name_; }
    const std::vector<std::string>& skins() const { return skins_; }
    /// The skins worn together; a later one covers the slots it fills.
    void setSkins(std::vector<std::string> skins);

    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;
    void setTrigger(std::string_view parameter);

protected:
    void draw(Painter& painter, const Pen& pen) override;

private:
    std::string name_;
    std::vector<std::string> skins_;
    std::vector<std::string> setBools_;
    std::string trigger_;
    double triggeredAt_ = 0;
    std::optional<double> firstDrawnAt_;
    const Skeleton::Outfit* outfit_ = nullptr;
};

}  // namespace ew

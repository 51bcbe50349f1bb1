#pragma once

#include "app/kit/widgets.h"
#include "battle/battle.h"
#include "platform/engine/tween.h"

namespace ew {

/// What a boss event adds to the screen: its bars or remaining time, the cancel button, the tally and the banners.
class BossHud : public Node {
public:
    BossHud(SceneContext& context, Battle& battle);

private:
    Make<Node> statusPanel();
    Make<Node> tally();
    void addBanners();
    void announce(BossMode mode, const std::string& banner);

    bool running(std::initializer_list<BossMode> modes) const;
    const Enemy* boss() const;
    std::string remainingText() const;

    SceneContext& context_;
    Battle& battle_;
    Label* RoundBossTxt = nullptr;
    Label* roundBossTitle_ = nullptr;
    double talliedAt_ = 0;
    Tweens tweens_;
};

}  // namespace ew

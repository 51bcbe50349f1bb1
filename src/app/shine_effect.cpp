/*
 * Gives a badge its picture and colour by tier, and moves a band of light over it as a function of
 * the time since the sweep began.
 */
#include "app/shine_effect.h"

#include "app/game_object_manager.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

constexpr int kFirstSweeping = 4;
constexpr std::array kGradeColors{kWhite,        kWhite,        kWhite,        rgb(0xd9fff6), rgb(0xd6f0ff),
                                  rgb(0xf3d9ff), rgb(0xffd9d1), rgb(0xfff2b8), rgb(0xffffff), rgb(0xc9fffb)};

/// Right to left in two seconds, a short rest, back again, and a longer rest.
float shineLocation(double elapsed) {
    constexpr float kPass = 2;
    constexpr float kShortRest = 0.3f;
    constexpr float kLongRest = 0.5f;
    // One cycle lasts 4.8 s. At 1 s the band is at 0.5, from 2 to 2.3 s it rests at 0, at 3.3 s it
    // is at 0.5 again, and from 4.3 s it rests at 1.
    const auto t = static_cast<float>(std::fmod(elapsed, 2 * kPass + kShortRest + kLongRest));
    return std::clamp(t < kPass ? 1 - t / kPass : (t - kPass - kShortRest) / kPass, 0.f, 1.f);
}

}  // namespace

void ShineEffect::showTier(int tier) {
    const PromotionTier& shown = tierOf(tier);
    setPicture(GameObjectManager::badgeOf(shown));
    ChangeColor(shown.shineGrade);
}

void ShineEffect::ChangeColor(int type) {
    colorType = type;
    if (type >= 1 && type <= std::ssize(kGradeColors)) color_ = kGradeColors[type - 1];
    // With no start time, the next refresh() begins a new sweep from the right.
    sweepStart_.reset();
    shine.reset();
}

void ShineEffect::refresh() {
    if (colorType < kFirstSweeping) return;
    const double now = stage()->time().now(TimeBase::Game);
    if (!sweepStart_) sweepStart_ = now;
    shine = Shine{color_, shineLocation(now - *sweepStart_)};
}

}  // namespace ew

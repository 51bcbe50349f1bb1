#pragma once

#include <string>
#include <string_view>

#include "record/rewards.h"

/// The names, under assets/art, of the pictures that stand for the things of the catalogue.
namespace ew::GameObjectManager {

inline constexpr std::string_view coinImg = "icons/coinImg";
inline constexpr std::string_view rubyImg = "icons/rubyImg";
inline constexpr std::string_view stoneImg = "icons/stoneImg";
inline constexpr std::string_view xpImg = "icons/xpImg";
inline constexpr std::string_view goldTicket = "icons/goldTicket";
inline constexpr std::string_view xpTicket = "icons/xpTicket";
inline constexpr std::string_view cloverImg = "icons/cloverImg";
inline constexpr std::string_view coinImgBg = "frames/coinImgBg";
inline constexpr std::string_view rewardFrame = "frames/rewardFrame";
inline constexpr std::string_view battlePassActive = "frames/battlePassActive";

/// A currency's, weapon's, skill's or relic's picture.
std::string pictureOf(RewardKind kind);
std::string frameOf(WeaponGrade grade);
std::string badgeOf(const PromotionTier& tier);

}  // namespace ew::GameObjectManager

#pragma once

#include <array>
#include <span>

#include "record/catalogue.h"

namespace ew {

inline constexpr int kTopGachaLevel = 20;
/// The ladder below the mystic grade, which is never drawn.
inline constexpr auto kDrawnWeapons = std::span(allOf<WeaponCode>).first<indexOf(WeaponCode::mysticCane)>();

/// The percent of each of `kDrawnWeapons`. Not every table sums to 100.
using WeaponTable = std::array<float, kDrawnWeapons.size()>;

/// Null outside 1 to 20.
const WeaponTable* weaponTable(int level);

}  // namespace ew

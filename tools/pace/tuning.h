#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "pace/challenge.h"

namespace ew {

/// The damage that the player had for each challenge at the moment when it should fall.
using Survey = std::map<Challenge, double>;

/// Plays the whole game against monsters of one hit point, taking each challenge on when the intended pace says so.
Survey survey(const std::filesystem::path& folder, std::uint64_t seed);

/// `world`, the JSON of a new world, with the three hit-point tables that the surveys call for.
std::string withTunedTables(const std::string& world, std::span<const Survey> surveys);

}  // namespace ew

#pragma once

#include <string>
#include <vector>

#include "record/player_record.h"

namespace ew {

class AlarmManager;
class Rig;

/// The magician's skins without a costume: the base, and the equipped weapon if the record names one.
std::vector<std::string> weaponLook(const PlayerRecord& record);

/// Dresses the magician as the record says. A costume is the whole look, and so hides the weapon; one that does not
/// exist is reported to the player, and leaves her in the weapon look.
void getNowEquip(Rig& magician, const PlayerRecord& record, AlarmManager& alarm);

}  // namespace ew

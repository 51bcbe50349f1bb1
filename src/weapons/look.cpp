/*
 * Turns the costume and weapon names stored in the record into the magician's skins: a known
 * costume is set alone and ends the work there, otherwise the base skin goes first and the
 * weapon's after it.
 */
#include "weapons/look.h"

#include "app/alarm_manager.h"
#include "platform/engine/rig.h"

namespace ew {

std::vector<std::string> weaponLook(const PlayerRecord& record) {
    std::vector<std::string> skins{std::string(kBaseSkin)};
    if (const auto weapon = named<WeaponCode>(record.nowequip)) skins.push_back(WeaponSkinName(*weapon));
    return skins;
}

void getNowEquip(Rig& magician, const PlayerRecord& record, AlarmManager& alarm) {
    if (const auto costume = named<CostumeCode>(record.nowSkin)) {
        magician.setSkins({std::string(kCostumeSkins[*costume])});
        return;
    }
    if (record.nowSkin != kNoCostume) alarm.Alarm("오류!", "스킨이 존재하지 않습니다.");
    magician.setSkins(weaponLook(record));
}

}  // namespace ew

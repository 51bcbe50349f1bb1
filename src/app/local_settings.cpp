/*
 * Loads and stores the player's choices, with the on/off ones driven by a single table that both
 * directions walk.
 */
#include "app/local_settings.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/services/preferences.h"

namespace ew {
namespace {

struct Switch {
    const char* key;
    bool LocalSettings::*flag;
    std::string_view logLine;
};

// A new switch needs its field and one line here. The key is what finds a stored value again, so
// renaming one drops the player's choice.
constexpr Switch kSwitches[] = {
    {"effectSoundOn", &LocalSettings::effectSoundOn, "이펙트 사운드 여부"},
    {"damageTextOn", &LocalSettings::damageTextOn, "데미지 표시 여부"},
    {"effectOn", &LocalSettings::effectOn, "이펙트 효과 여부"},
    {"shakeOn", &LocalSettings::shakeOn, "화면 흔들림 여부"},
};

}  // namespace

void LocalSettings::GetLocalSetting(const Preferences& preferences) {
    // The current values serve as the defaults, so a missing key changes nothing. A stored volume
    // of 1.7 becomes 1.
    mainVolume = std::clamp(preferences.getFloat("mainVolume", mainVolume), 0.f, 1.f);
    for (const auto& [key, flag, logLine] : kSwitches) {
        this->*flag = preferences.getInt(key, this->*flag) != 0;
        log::debug("{}{}", logLine, this->*flag ? "True" : "False");
    }
}

void LocalSettings::store(Preferences& preferences) const {
    preferences.setFloat("mainVolume", mainVolume);
    for (const Switch& option : kSwitches) preferences.setInt(option.key, this->*option.flag);
    preferences.save();
}

}  // namespace ew

#pragma once

namespace ew {

class Preferences;

/// The player's choices on this device.
struct LocalSettings {
    float mainVolume = 0.5f;
    bool effectSoundOn = true;
    bool damageTextOn = true;
    bool effectOn = true;
    bool shakeOn = true;

    void GetLocalSetting(const Preferences& preferences);
    void store(Preferences& preferences) const;
};

}  // namespace ew

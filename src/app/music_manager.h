#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/local_settings.h"
#include "platform/engine/audio.h"
#include "platform/engine/signal.h"
#include "platform/services/bundles.h"

namespace ew {

/// The music store.
struct DataManager {
    struct Clip {
        std::string name;
        Audio::Clip audio;
    };

    std::vector<Clip> musicfile;

    /// Appends the bundle's audio files, named without their extension.
    void Init(const Bundle& AllAssets);
};

class MusicManager {
public:
    MusicManager(Audio& audio, const LocalSettings& settings) : audio_(audio), settings_(settings) {}

    DataManager dataManager;
    /// There is no piece for a key. The previous one starts again.
    Signal<> missing;

    /// Plays the piece of "stage1" to "stage7" or "roundboss" from its beginning.
    void MusicStart(std::string_view key);
    void MainVolumeChange() { audio_.setVolume(settings_.mainVolume); }

private:
    Audio& audio_;
    const LocalSettings& settings_;
};

}  // namespace ew

/*
 * Collects the audio files of bundles by name and plays the one that belongs to a stage key, or
 * restarts the current clip when none is found.
 */
#include "app/music_manager.h"

#include <algorithm>

namespace ew {

void DataManager::Init(const Bundle& AllAssets) {
    constexpr std::string_view kAudio = ".ogg";
    for (const BundleFile& file : AllAssets) {
        if (file.name.ends_with(kAudio))
            musicfile.push_back({file.name.substr(0, file.name.size() - kAudio.size()), file.bytes});
    }
}

void MusicManager::MusicStart(std::string_view key) {
    MainVolumeChange();
    const std::string_view name = key == "roundboss" ? "boss" : key.starts_with("stage") ? key : "";
    // The first match wins, so of two clips with the same name the one loaded earlier plays.
    const auto clip = std::ranges::find(dataManager.musicfile, name, &DataManager::Clip::name);
    if (clip != dataManager.musicfile.end()) return audio_.play(clip->audio);
    missing();
    audio_.play(audio_.clip());
}

}  // namespace ew

/*
 * Loops one piece of music through SDL_mixer. `device_` is set only once the sound device is open,
 * and without it the clip and volume are still stored. The music reads straight from the clip's
 * bytes, so it must be freed before they can go.
 */
#include "platform/engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/engine/log.h"

namespace ew {
namespace {

/// While this lives, ALSA keeps its complaints to itself. Without a sound card it would print eight lines about its
/// configuration, where the game says all that matters in one.
class QuietAlsa {
public:
    // `library_` is already loaded here, as members are initialised before the body runs. A null
    // handler later restores ALSA's own.
    QuietAlsa() { setHandler(ignore); }
    ~QuietAlsa() { setHandler(nullptr); }

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

    static void ignore(const char*, int, const char*, int, const char*, ...) {}

    void setHandler(Handler handler) const {
        void* function = library_ ? SDL_LoadFunction(library_.get(), "snd_lib_error_set_handler") : nullptr;
        if (function) reinterpret_cast<int (*)(Handler)>(function)(handler);
    }

    /// Null on a system without ALSA.
    std::unique_ptr<void, decltype(&SDL_UnloadObject)> library_{SDL_LoadObject("libasound.so.2"), SDL_UnloadObject};
};

}  // namespace

struct Audio::Device {
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};

    // The music must be freed before the mixer closes, and members would otherwise be destroyed
    // only after this body.
    ~Device() {
        music.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

Audio::Audio(Output output) {
    if (output == Output::Silent) return;
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 4096) != 0) {
        log::warning("no sound device, playing silently: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = std::make_unique<Device>();
}

Audio::~Audio() = default;

void Audio::play(Clip clip) {
    // Goes before `clip_` is replaced, which may drop the last owner of the bytes being streamed.
    // A null clip thus just stops the music.
    if (device_) device_->music.reset();
    clip_ = std::move(clip);
    if (!device_ || !clip_) return;
    // The final 1 hands the SDL reader to the music, but the bytes still belong to `clip_`.
    device_->music.reset(Mix_LoadMUS_RW(SDL_RWFromConstMem(clip_->data(), static_cast<int>(clip_->size())), 1));
    if (!device_->music || Mix_PlayMusic(device_->music.get(), -1) != 0) {
        log::warning("the music cannot be played: {}", Mix_GetError());
    }
}

void Audio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    // Adding a half rounds to the nearest step: 0.7 of 128 is 89.6, which gives 90.
    if (device_) Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace ew

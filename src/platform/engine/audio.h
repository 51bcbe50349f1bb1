#pragma once

#include <memory>
#include <string>

namespace ew {

/// The music player. Without a sound device it does everything but sound.
class Audio {
public:
    /// An encoded piece of music, as it comes out of a bundle.
    using Clip = std::shared_ptr<const std::string>;

    enum class Output { Device, Silent };

    explicit Audio(Output output);
    ~Audio();

    /// Plays the clip from its beginning, over and over.
    void play(Clip clip);
    /// 0 to 1.
    void setVolume(float volume);

    const Clip& clip() const { return clip_; }
    float volume() const { return volume_; }

private:
    struct Device;

    Clip clip_;
    float volume_ = 1;
    std::unique_ptr<Device> device_;  // Streams from `clip_`, so it goes first.
};

}  // namespace ew

// One sound channel: every request stops what plays and starts the new sound at once.
#pragma once

#include <filesystem>
#include <string_view>

namespace tk {

class SoundChannel {
  public:
    virtual ~SoundChannel() = default;
    // A built-in WAVE resource by name (case ignored).
    virtual void play_resource(std::string_view name, bool loop) = 0;
    // A WAVE file. One that cannot be loaded plays the built-in default sound instead, once:
    // a looped music file that is missing must not ring on and on.
    void play_file(const std::filesystem::path& path, bool loop);

  protected:
    // Stops what plays and starts the file; false when the file cannot be loaded.
    virtual bool start_file(const std::filesystem::path& path, bool loop) = 0;
};

// Name of the built-in sound played in place of a file that cannot be loaded.
inline constexpr std::string_view kDefaultSound = "wav_domyslny";

inline void SoundChannel::play_file(const std::filesystem::path& path, bool loop) {
    if (!start_file(path, loop)) {
        play_resource(kDefaultSound, false);
    }
}

}  // namespace tk

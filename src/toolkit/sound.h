// One sound channel: every request stops what plays and starts the new sound at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

using WaveLoader = std::function<std::optional<std::string>()>;

class SoundChannel {
  public:
    virtual ~SoundChannel() = default;
    // A built-in WAVE resource by name (case ignored).
    virtual void play_resource(std::string_view name, bool loop) = 0;
    // A WAVE file by `key` (its path). `load` gives its checked bytes, or nothing when it cannot
    // be used; it is called only the first time the key is asked for, and the channel keeps
    // what came of it, so each file is read once. A file that cannot be loaded plays the
    // built-in default sound instead, once: a looped music file that is missing must not ring
    // on and on.
    void play_file(std::string_view key, const WaveLoader& load, bool loop);
    // Loudness 0..100 %, for what plays now and what plays later.
    virtual void set_volume(int percent) = 0;

  protected:
    // Stops what plays and starts the file, loading it the first time; false when it cannot be
    // used.
    virtual bool start_file(std::string_view key, const WaveLoader& load, bool loop) = 0;
};

// Name of the built-in sound played in place of a file that cannot be loaded.
inline constexpr std::string_view kDefaultSound = "wav_domyslny";

inline void SoundChannel::play_file(std::string_view key, const WaveLoader& load, bool loop) {
    if (!start_file(key, load, loop)) {
        play_resource(kDefaultSound, false);
    }
}

}  // namespace tk

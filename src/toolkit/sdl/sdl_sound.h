// The real sound channel: SDL2_mixer with one mixing channel.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/resources.h"
#include "toolkit/sound.h"

struct Mix_Chunk;

namespace tk {

class SdlSound : public SoundChannel {
  public:
    // Opens the audio device. Without one, prints one warning and stays silent.
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play_resource(std::string_view name, bool loop) override;
    void set_volume(int percent) override;

    // Whether an audio device is open (false: every request is ignored).
    bool open() const { return open_; }

  protected:
    bool start_file(std::string_view key, const WaveLoader& load, bool loop) override;

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

    // Stops channel 0 and starts `chunk` on it.
    void start(Mix_Chunk* chunk, bool loop);
    // The decoded resource, loaded on first use; null when it is missing or damaged.
    Mix_Chunk* resource_chunk(std::string_view name);

    bool open_ = false;
    bool subsystem_ = false;
    // Built-in sounds decoded once, by resource; null entries remember resources that failed.
    std::unordered_map<const Resource*, Chunk> resources_;
    // Sound files decoded once, by key; null entries remember files that could not be used.
    std::unordered_map<std::string, Chunk> files_;
};

}  // namespace tk

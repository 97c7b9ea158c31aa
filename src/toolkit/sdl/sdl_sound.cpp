/*
 * Plays one sound at a time on a single SDL2_mixer channel. Requests look up a decoded chunk in
 * one of two caches, decode it on first use, and hand it to start(), which replaces whatever is
 * playing. The caches own the chunks, and failed decodes stay in them as null so that they are not
 * tried again. Without an audio device, playing and volume requests do nothing.
 */
#include "toolkit/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace tk {

namespace {

constexpr int kChannel = 0;
// The one warning a player may see, when there is no sound device.
constexpr const char* kNoSound =
    "dukatowo: gra będzie bez dźwięku (nie można otworzyć urządzenia dźwiękowego)\n";

}  // namespace

void SdlSound::ChunkFree::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

// Two flags record how far start-up got, because the destructor has to undo the subsystem even
// when the device did not open.
SdlSound::SdlSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fputs(kNoSound, stderr);
        return;
    }
    subsystem_ = true;
    // 22050 Hz stereo suits the built-in sounds; a device that wants another rate or channel
    // count gets it and the mixer converts.
    if (Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        std::fputs(kNoSound, stderr);
        return;
    }
    Mix_AllocateChannels(1);
    open_ = true;
}

// The order matters: playback stops before its chunk is freed, and the chunks are freed while the
// mixer is still open. Left to the members' own destructors, they would be freed after
// Mix_CloseAudio().
SdlSound::~SdlSound() {
    if (open_) {
        Mix_HaltChannel(kChannel);
        files_.clear();
        resources_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// A null chunk still silences the previous sound. The loop count is the number of repeats: -1 is
// endless, 0 plays once.
void SdlSound::start(Mix_Chunk* chunk, bool loop) {
    Mix_HaltChannel(kChannel);
    if (chunk && Mix_PlayChannel(kChannel, chunk, loop ? -1 : 0) < 0) {
        std::fprintf(stderr, "error: cannot play a sound (%s)\n", Mix_GetError());
    }
}

Mix_Chunk* SdlSound::resource_chunk(std::string_view name) {
    const Resource* res = find_resource(name, ResourceKind::Wave);
    if (!res) {
        std::fprintf(stderr, "error: no built-in sound named \"%.*s\"\n",
                     static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    auto it = resources_.find(res);
    if (it == resources_.end()) {
        // The stream reads the resource in place; the 1 passed below makes the mixer close it,
        // also on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(res->data.data(), static_cast<int>(res->data.size()));
        Chunk chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        if (!chunk) {
            std::fprintf(stderr, "error: built-in sound \"%.*s\" is damaged (%s)\n",
                         static_cast<int>(name.size()), name.data(), Mix_GetError());
        }
        // Stored even when null, so a damaged sound is reported once; an unknown name is reported
        // on each request.
        it = resources_.emplace(res, std::move(chunk)).first;
    }
    return it->second.get();
}

void SdlSound::play_resource(std::string_view name, bool loop) {
    if (!open_) {
        return;
    }
    start(resource_chunk(name), loop);
}

// Returns false only when the file could not be used. `load` runs once per key, so later changes
// to the file are not noticed.
bool SdlSound::start_file(std::string_view key, const WaveLoader& load, bool loop) {
    if (!open_) {
        return true;  // nothing is heard anyway
    }
    auto it = files_.find(std::string(key));
    if (it == files_.end()) {
        Chunk chunk;
        if (const std::optional<std::string> bytes = load()) {
            // `bytes` may go away after this block, since the chunk holds its own decoded samples.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            chunk.reset(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        }
        it = files_.emplace(std::string(key), std::move(chunk)).first;
    }
    if (!it->second) {
        // An unusable file also ends the sound before it, as a successful start would.
        Mix_HaltChannel(kChannel);
        return false;
    }
    start(it->second.get(), loop);
    return true;
}

// The mixer's full volume is 128, so 50 percent gives 64; 150 is first cut to 100 and gives 128.
void SdlSound::set_volume(int percent) {
    if (!open_) {
        return;
    }
    // The channel keeps its volume from one sound to the next.
    Mix_Volume(kChannel, std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100);
}

}  // namespace tk

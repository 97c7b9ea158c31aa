// A pack sound: what passes the check goes on to SDL's WAVE decoder, as the game would give it.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!tk::wave_well_formed(bytes)) {
        return 0;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &spec, &buffer,
                       &length)) {
        SDL_FreeWAV(buffer);
    }
    return 0;
}

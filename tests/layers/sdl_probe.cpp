// Compiled only by the layer test, with the include paths of a game library: it must not build.
#include <SDL.h>

unsigned probe() {
    return SDL_GetTicks();
}

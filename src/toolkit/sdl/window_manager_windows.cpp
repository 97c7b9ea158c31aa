#include "toolkit/sdl/window_manager.h"

namespace tk {

bool without_window_manager(SDL_Window*) {
    return false;  // the desktop always takes the window full screen
}

}  // namespace tk

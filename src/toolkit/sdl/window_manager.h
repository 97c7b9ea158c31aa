// Whether anything honours a request for full screen: without a window manager (a bare X
// server) the window keeps its size, so full screen has to be made by moving and sizing it.
#pragma once

struct SDL_Window;

namespace tk {

bool without_window_manager(SDL_Window* window);

}  // namespace tk

// What SDL does not tell about an X11 window: whether a window manager runs on its display.
// Without one, nobody answers SDL's fullscreen request (SDL then believes in a size the window
// never took), so the backend covers the display with the window by hand.
#pragma once

#include <SDL.h>

namespace rt {

// True when the window's display has a running window manager, and for every video driver but
// X11 (where SDL's own fullscreen works).
bool x11_window_manager_runs(SDL_Window* window);

}  // namespace rt

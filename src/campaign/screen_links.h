// The opener of planet selection that the hub menu and the points screen share (what the
// campaign screens reach beyond themselves is in campaign/hooks.h).
#pragma once

#include "campaign/hooks.h"

namespace game {

// The star field and planet selection; hides the banner. Answers whether a window opened (the
// window then holds pop_window_active itself).
bool open_planet_selection();

}  // namespace game

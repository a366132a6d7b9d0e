// The few things of the game frame and of later subsystems that the astronaut, the HUD, the
// pick-ups, the capsule and the run's start and end reach for, gathered in one place.
#pragma once

#include <functional>
#include <utility>

#include "frame/analytics.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "platform/rt.h"
#include "run/hooks.h"

namespace game {

// The hit-stop: holds the whole loop for `ms` milliseconds (rounded to whole ones) and returns
// the milliseconds that passed. Hits and pick-ups use 50.
double game_sleep(double ms);

// 1 while the pause overlay holds a pause (any action), else 0.
int pause_active_now();

// The colour of titles over the planet: white in the space room; elsewhere black, but white on
// planet 2 or once the run is over. The _rev form is the other one, for their shadows.
int planet_title_color();
int planet_title_color_rev();

}  // namespace game

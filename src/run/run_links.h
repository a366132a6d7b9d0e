// The few things of the game frame and of later subsystems that the astronaut, the HUD, the
// pick-ups, the capsule and the run's start and end reach for, gathered in one place.
#pragma once

#include <functional>

#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "online/analytics.h"
#include "platform/rt.h"

namespace game {

// The hit-stop: holds the whole loop for `ms` milliseconds (rounded to whole ones) and returns
// the milliseconds that passed. Hits and pick-ups use 50.
double game_sleep(double ms);

// Dialogs of the campaign (the dialog bar is built with the campaign screens). Until a dialog
// bar exists, `dialog_open` answers false and the callers go on as the dialog's closing action
// would, without marking the dialog as seen.
using DialogOpener = std::function<bool(int text_group, int wait_time)>;
void set_dialog_opener(DialogOpener fn);
bool dialog_open(int text_group, int wait_time);

// The landing dialogs (first-landing tutorial, half-quota dialog) that run before a run starts:
// answers 1 when it opened one. Until the campaign screens set it, nothing is pending.
using TutorialPending = std::function<int()>;
void set_tutorial_pending(TutorialPending fn);
int tutorial_pending();

// 1 while the pause overlay holds a pause (any action), else 0.
int pause_active_now();

// The colour of titles over the planet: black in the planet room, white on planet 2 or once
// the run is over; white in the space room.
int planet_title_color();

}  // namespace game

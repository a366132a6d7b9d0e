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

// Dialogs of the campaign: hooks::dialog_bar (run/hooks.h). Until a dialog bar exists,
// `dialog_open` answers false and the callers go on as the dialog's closing action would,
// without marking the dialog as seen. set_dialog_opener binds (or with nullptr unbinds) it.
using DialogOpener = std::function<bool(int text_group, int wait_time)>;
inline void set_dialog_opener(DialogOpener fn) { hooks::dialog_bar.bind(std::move(fn)); }
inline bool dialog_open(int text_group, int wait_time) {
  return hooks::dialog_bar(text_group, wait_time);
}

// The landing dialogs (hooks::landing_dialog): 1 when one opened. Until the campaign screens
// bind it, nothing is pending.
using TutorialPending = std::function<int()>;
inline void set_tutorial_pending(TutorialPending fn) { hooks::landing_dialog.bind(std::move(fn)); }
inline int tutorial_pending() { return hooks::landing_dialog(); }

// 1 while the pause overlay holds a pause (any action), else 0.
int pause_active_now();

// The colour of titles over the planet: white in the space room; elsewhere black, but white on
// planet 2 or once the run is over. The _rev form is the other one, for their shadows.
int planet_title_color();
int planet_title_color_rev();

}  // namespace game

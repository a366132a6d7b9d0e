// The artifacts window `artifacts`: the pieces found of each planet's alien artifact (10 make one
// complete, and each complete artifact adds 10 % to the gems of every later run; the factor is
// artifact_bonus, run/run_end.h). Opened from the ship menu in orbit and from the planet hub menu,
// just above the menu that opened it. Its origin is the window's top centre.
#pragma once

#include "platform/rt.h"

namespace game {

struct artifacts : rt::Object<artifacts> {
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// Opens the window, centred, over the menu of the room (the hub menu or the ship menu), and
// holds pop_window_active while it is up.
void artifacts_win();

}  // namespace game

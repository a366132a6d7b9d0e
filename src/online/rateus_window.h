// The rate-us window `rateus_window` (Android and Windows Phone): the planet hub menu opens it
// after every seventh lost run while settings.rate_status asks for it (the death count equals
// 7 x rate_status). Opening raises rate_status and saves it; rate now opens the game's store page
// and, like no thanks, saves 0 (never again); remind me later and Esc only close it.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

struct rateus_window : rt::Object<rateus_window> {
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields&) override {}

 private:
  void close(bool never_again);
};

// The window at its place (gui_w / 2, 80) at that depth.
rateus_window* rateus_open(double depth);
// The game's store page on this system (a setting of the build), or "" on a system without one.
std::string rate_store_link();

}  // namespace game

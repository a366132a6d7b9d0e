// A left press at a point for one frame and its release at the same point the frame after, for
// the campaign's screens: answers whether the press sounded the button click.
#pragma once

#include "platform/harness.h"

namespace game {

inline bool press_sounded(kt::Game& g, double x, double y) {
  g.mouse_press(x, y);
  g.step();
  const bool sounded = g.played("sound_button_press");
  g.mouse_release(x, y);
  g.step();
  return sounded;
}

}  // namespace game

// The reset confirmation `reset_window`, between the options' Reset and the loss of progress: its
// Reset wipes the progress in the save file (reset_profile) and restarts the game (fade action
// 6); Back and Esc close it. Created by the options window one depth step in front of itself,
// which shows no tab meanwhile (section_id 0) and goes back to PROFILE when it closes.
#pragma once

#include "platform/rt.h"

namespace game {

struct reset_window : rt::Object<reset_window> {
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;

  // The Reset and Back buttons (open intervals): x + 60 .. x + 148 and x - 148 .. x - 60,
  // y + 192 .. y + 247.
  bool on_reset(double px, double py) const;
  bool on_back(double px, double py) const;
};

}  // namespace game

// The credits over the ending's spotlight: three role lines fade in, a "NEW GAME+" panel slides
// in with a fanfare, then the thank-you line and the Continue button, whose press restarts the
// game into the next contract (fade action 6). The credits' own music plays under them.
//
// Timeline from the creation: role lines from 3 s (50 frames to show), the fanfare and the
// panel's 45-frame slide 2 s later, the thank-you line and Continue 5 s after the role lines;
// Continue answers once it is fully shown.
#pragma once

#include "platform/rt.h"

namespace game {

#define CREDITS_FIELDS(F)                                                               \
  F(double, btn_x, , 0) /* the Continue box */                                          \
  F(double, btn_y, , 418)                                                               \
  F(double, btn_w, , 175)                                                               \
  F(double, btn_h, , 85)                                                                \
  F(double, credit_alpha, [4], {}) /* [1] roles, [2] thank-you and Continue, [3] panel */ \
  F(double, process_step, , 0)                                                          \
  F(double, unlock_hide_x, , -480)                                                      \
  F(double, unlock_tween_x, , 0)                                                        \
  F(double, tween_time, , 0)                                                            \
  F(double, tween_time_max, , 45)                                                       \
  F(double, tween_start, , 0)                                                           \
  F(double, continued, , 0)

// The credits' alarms.
enum CreditsAlarm : int {
  credits_alarm_step = 1,   // the next step of the credits
  credits_alarm_tween = 2,  // the unlock slides in, with its fanfare
};

struct credits : rt::Object<credits> {
  RT_FIELDS(CREDITS_FIELDS)

  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
};

}  // namespace game

// The wheel of luck: the in-run window with win_id 3 (run/window.h), shown over the frozen run
// during the pause overlay's wheel action. Eight chips stand around a disc, one for each reward
// kind (reward_number 1-8, run/reward.h), in a new random order every time; the player spins a
// pointer and stops it, and the reward of the sector where it comes to rest is paid by a reward
// burst into the HUD's copy of the run values. The run resumes once the window has faded out.
//
// marker_status: 0 waiting for the spin (the close button works), 1 speeding up and turning at
// full speed, 2 slowing down, 3 at rest (the sector is read), 4 reward set (payout and closing).
// The pointer turns clockwise on the screen: its angle falls by its speed every frame. It starts
// at angle 0 and, whatever the timing of the stop, rests pointing in one of 30 directions 12
// degrees apart, each as likely as the next.
#pragma once

#include "platform/rt.h"

namespace game {

struct window;

// The spin/stop button (`button_7`): btn_type 1 shows "spin" and waits; 2 the wheel turns (the
// button is hidden until full speed, then shows "stop"); 3 the stop has been pressed.
#define BUTTON_7_FIELDS(F)                            \
  F(double, btn_type, , 1)                            \
  F(double, btn_hide, , 0) /* 1 while it fades out */ \
  F(double, btn_alpha, , 1)

// The stop button's alarm: the marker stops and the button goes.
constexpr int stop_alarm_marker = 3;

struct button_7 : rt::Object<button_7> {
  RT_FIELDS(BUTTON_7_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_alarm(int n) override;
};

// The wheel's part of the window's set-up in frame 1 (chips, pointer, set-up timeline).
void wheel_setup(window& w);
// Moment n of timeline_wheel (0: shuffle and show the props; 1: the spin button, ready).
void timeline_wheel_moment(window& w, int n);
// The title's frame: the opening sound.
void wheel_dress(window& w);
// Every window step: the pointer, the payout's start and the closing.
void wheel_step(window& w);
// Alarm 7: the reward burst.
void wheel_payout(window& w);
// The disc, the chips and the pointer.
void wheel_draw(const window& w);
// The reward of the sector into the window's reward fields (gems worth 5 x the gem value).
void wheel_set_reward(window& w, int sector);
// The sector 0-7 that the pointer at that angle points into.
int wheel_sector_of(double marker_angle);

}  // namespace game

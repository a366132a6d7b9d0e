// The fade controller: one instance placed in every room that fades (the logo room, room_space,
// room_planet). A caller asks for a fade-out with a numbered fade action (`fadeout`); the cover
// rises by 0.05 a frame and, once full, the action is carried out (restart the room, go to
// another room, restart the game, or build the next campaign scene in place). Every room start
// begins covered and fades in after one second, unless global.auto_fadein was 0.
//
// Timing: a fade-out requested in frame N raises the cover in frames N+1..N+20 and runs its
// action in frame N+22; a fade-in from full cover is clear after 40 steps. A new request always
// replaces the pending steps of the earlier one, its action included.
#pragma once

#include "frame/frame_timer.h"
#include "platform/rt.h"

namespace game {

// Code set fade_action. Other values carry no action. The campaign provides 11, 13 and 15
// (hooks::fade_end_opening, fade_end_warp, fade_wake_up in frame/hooks.h).
enum FadeAction {
  fade_none = 0,
  fade_restart_room = 2,
  fade_next_room = 3,
  fade_restart_game = 6,
  fade_end_opening = 11,
  fade_travel = 12,
  fade_end_warp = 13,
  fade_to_space = 14,
  fade_wake_up = 15,
  fade_land = 16,
};

#define FADE_CTRL_FIELDS(F)                                                                \
  F(double, fade_alpha, , 1) /* opacity of the cover, 0..1 */                              \
  F(int, fade_active, , 0) /* 1 from a fade-out request on, 0 from a fade-in request on */ \
  F(int, fade_action, , 0) /* the action to carry out once covered */                      \
  F(int, fade_color, , 0) /* colour of the cover (black, white where a caller sets it) */  \
  /* The pending steps; at most one runs at a time. */                                     \
  F(FrameTimer, out_step, , {})                                                            \
  F(FrameTimer, in_step, , {})                                                             \
  F(FrameTimer, action_step, , {})

struct fade_ctrl : rt::Object<fade_ctrl> {
  RT_FIELDS(FADE_CTRL_FIELDS)

  void on_create() override;
  void on_begin_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  void fade_out_step();
  void fade_in_step();
  void fade_action_step();
};

// Screen set-up again, then cover from 0 towards full, carrying out `action` once covered.
void fadeout(int action);
// Screen set-up again, then clear from full cover; drops any pending action. The caller sets
// fade_color beforehand when the cover must be white.
void fadein();
// Sets the cover colour.
void fade_color(int color);

// The room's fade controller, or nullptr (a room without one skips every fade request).
inline fade_ctrl* fade_controller() { return rt::find<fade_ctrl>(); }

}  // namespace game

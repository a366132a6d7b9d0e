// The pause overlay `pause_overlay`: one instance placed in room_planet freezes the run in three
// ways (code set pause_action_id): 1 the wheel of luck, 2 the pause menu, 3 a fight. A caller asks
// with pause(on, action); the overlay carries the request out one frame later:
//   enter  take a copy of the last frame as the backdrop (not over a fight), move the view to the
//          room's top, pause the run's sounds, deactivate every other instance, re-activate what
//          the action needs (the profile always; the HUD for 1 and 3; the fade controller for 2),
//          then create the wheel window, the menu buttons or the fight screen;
//   leave  re-activate, put the view back (not after a fight), hand the run values over after 1
//          and 3 (the run's transfer_pause), resume the music, remove the menu buttons, and clear
//          the pause unless a fight is still running.
// The run's and the fight's parts of these sequences are hooks (frame/hooks.h).
// The menu can open over a running fight and returns to it when it closes.
//
// The overlay also answers Esc, pad Start and the system's pause (app sent to the background)
// every frame; it is never deactivated itself.
#pragma once

#include "frame/frame_timer.h"
#include "platform/rt.h"

namespace game {

// Code set pause_action_id.
enum PauseActionId {
  pause_none = 0,
  pause_wheel = 1,
  pause_menu = 2,
  pause_fight = 3,
};

constexpr double kPauseDepth = -100;      // wheel and fight
constexpr double kPauseMenuDepth = -1100;  // the menu, over the HUD

#define PAUSE_OVERLAY_FIELDS(F)                                                                    \
  F(int, pause_active, , 0) /* 1 while any pause action is in force */                             \
  F(int, pause_action_id, , 0) /* the current or requested action */                               \
  F(int, pause_fight_mode, , 0) /* 1 from a fight's start to its end (menu over it included) */    \
  F(double, enemy_fight_inst, , 0) /* instance id of the enemy of the current fight, 0 for none */ \
  /* the profile's interact key when the pause began (not a fight) */                              \
  F(double, keyb_interact, , 'E')                                                                  \
  F(double, temp_volume_sound, , 0.75) /* the profile's effects volume when the pause began */     \
  F(int, pause_sprite, , -1) /* the backdrop: a surface, -1 for none */                            \
  F(int, pause_sprite_ready, , 0)                                                                  \
  F(double, prepause_view_yview, , 0)                                                              \
  /* The menu's buttons while it is open (instance ids, 0 for none). */                            \
  F(double, btn_home_inst, , 0)                                                                    \
  F(double, btn_restart_inst, , 0)                                                                 \
  F(double, btn_play_inst, , 0)                                                                    \
  F(double, btn_quit_inst, , 0)                                                                    \
  /* The pending request: its sequence runs when the timer runs out (the frame after the call). */ \
  F(FrameTimer, request_step, , {})                                                                \
  F(int, request_on, , 0)

struct pause_overlay : rt::Object<pause_overlay> {
  RT_FIELDS(PAUSE_OVERLAY_FIELDS)

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;
  void on_room_end() override;

  void enter_sequence();
  void leave_sequence();
  void input();
  void free_backdrop();
};

// Asks the room's overlay for the enter (on 1) or leave (on 0) sequence of `action` in the next
// frame; pause_action_id takes the action at once. Nothing without an overlay.
void pause(int on, int action);
// Deactivates every instance except `inst`.
void pause_objects_all2(rt::Instance* inst);

// The room's overlay, or nullptr.
inline pause_overlay* pause_ctrl() { return rt::find<pause_overlay>(); }

}  // namespace game

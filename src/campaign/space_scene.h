// The space room's scenes: the room's controller `space_main` (a starfield on black; at room
// start the scene of the campaign step, and the travel warp over it after a travel), the
// hyperspace tunnel `space_warp` (the title and the travel warp), the orbit view `space_orbit`,
// the hero in a spotlight `spotlight`, and the scenes of the campaign steps
// (game_progression_action op 1).
#pragma once

#include "frame/progression.h"
#include "platform/rt.h"

namespace game {

// The controller placed in room_space. At room start it sets the screen up, clears
// planet_landed, builds the scene of the current campaign step and, when global.warp_engage is 1,
// lays the travel warp over it (kept in space_warp_inst; settings.pop_window_active 1 while it
// runs) and clears warp_engage; then the menu track starts (the opening's own track at step 1).
// It draws the starfield behind everything.
#define SPACE_MAIN_FIELDS(F)                                                             \
  F(rt::Handle<rt::Instance>, space_warp_inst, , {}) /* the warp opened at room start */ \
  F(double, warp_inst_id, , 0) /* its id, as a number for scenarios */                   \
  F(double, star_time, , 0) /* frames since creation: the stars twinkle */               \
  F(double, star_x, [kStars], {})                                                        \
  F(double, star_y, [kStars], {})                                                        \
  F(double, star_size, [kStars], {})                                                     \
  F(double, star_phase, [kStars], {})

struct space_main : rt::Object<space_main> {
  static constexpr int kStars = 160;
  RT_FIELDS(SPACE_MAIN_FIELDS)

  void on_create() override;
  void on_room_start() override;
  void on_step() override;
  void on_draw() override;
};

// The hyperspace tunnel with the ship at its centre: the title screen of a new campaign (step 1:
// the language choice first, then the logo and "Click Anywhere to Start"), and the travel warp
// (opened while global.warp_engage is 1: after 3 s a white fade-out with fade action 13).
//
// The tunnel is 22 rows of 4 pieces of spr_space_warp (frame r - 1 for row r, 27 px apart);
// each row sways 30 px, 0.5 px a frame, and the rows' offsets zigzag so that the sway travels
// down the tunnel as a wave. 41 streaks of light rush left past the ship.
#define SPACE_WARP_FIELDS(F)                                                         \
  F(double, row_offset, [kRows + 1], {}) /* [1..22] */                               \
  F(double, row_dir, [kRows + 1], {}) /* 1 moving right, 0 moving left */            \
  F(double, streak_x, [kStreaks], {})                                                \
  F(double, streak_y, [kStreaks], {})                                                \
  F(double, streak_speed, [kStreaks], {})                                            \
  F(double, language_select, , 0) /* the language choice covers the screen */        \
  F(double, title_screen_active, , 0) /* the title is shown */                       \
  F(double, title_screen_hide, , 0) /* the title fades out */                        \
  F(double, title_screen_alpha, , 1)                                                 \
  F(double, allow_start, , 0) /* 2 s after the creation */                           \
  F(double, travel, , 0) /* opened as the travel warp */                             \
  F(double, fullscreen_timeout, , 0)                                                 \
  F(double, fullscreen_alpha, , 0)

// The warp's alarms.
enum SpaceWarpAlarm : int {
  warp_alarm_end = 0,    // the travel warp ends in white
  warp_alarm_start = 1,  // the title takes input
};

struct space_warp : rt::Object<space_warp> {
  static constexpr int kRows = 22, kPieces = 4, kStreaks = 41;
  RT_FIELDS(SPACE_WARP_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

  void start_title();
};

// The orbit view `space_orbit` and the ship menu are in orbit_view.h and orbit_menu.h.

// The hero alone in a cone of light on black: the wake-up (text_group 1, first behind a full
// black cover while the name is entered) and the ending (text_group 7). Its creator sets
// text_group and black_screen right after creating it; one frame later it opens the dialog bar
// with its group (1 s wait for group 1, 3 s for group 7).
#define SPOTLIGHT_FIELDS(F)                                         \
  F(double, text_group, , 7)                                        \
  F(double, black_screen, , 0) /* a full black cover over its scene */ \
  F(double, astronaut_sprite, , -1)                                 \
  F(double, body_details_sprite, , -1)

// The spotlight's alarm: its dialog opens.
constexpr int spotlight_alarm_dialog = 0;

struct spotlight : rt::Object<spotlight> {
  RT_FIELDS(SPOTLIGHT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// game_progression_action (frame/progression.h) builds the scene of a step through
// progression_scene (space_scene.cpp).

}  // namespace game

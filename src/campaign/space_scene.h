// The space room's scenes as far as the fades and delayed actions reach them: the room's
// controller `space_main` (a starfield on black, the travel warp at room start), the hyperspace
// tunnel `space_warp`, the orbit view `space_orbit`, the hero in a spotlight `spotlight`, and
// the scenes of the campaign steps.
#pragma once

#include "frame/frame_timer.h"
#include "frame/progression.h"
#include "platform/rt.h"

namespace game {

// The controller placed in room_space. At its creation it sets the screen up; at room start,
// when global.warp_engage is 1, it opens the travel warp (kept in space_warp_inst), sets
// settings.pop_window_active to 1 and clears warp_engage; otherwise it builds the scene of the
// current campaign step. It draws the starfield behind everything.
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

// The hyperspace tunnel: the title screen at campaign step 1 and the travel warp. Opened while
// global.warp_engage is 1 it is the travel warp: after 3 s a white fade-out with fade action 13.
#define SPACE_WARP_FIELDS(F)                                 \
  F(int, travel, , 0) /* opened as a travel warp */          \
  F(double, warp_time, , 0) /* frames since creation */      \
  F(FrameTimer, end_timer, , {}) /* the travel warp's end */ \
  F(double, streak_angle, [kStreaks], {})                    \
  F(double, streak_dist, [kStreaks], {})                     \
  F(double, streak_speed, [kStreaks], {})

struct space_warp : rt::Object<space_warp> {
  static constexpr int kStreaks = 90;
  RT_FIELDS(SPACE_WARP_FIELDS)

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
};

// The orbit view: the current planet below the ship. Opened as the scene of a campaign step
// (scene 1) it comes out of white: one second after its creation it sets the cover white and
// fades in.
#define SPACE_ORBIT_FIELDS(F)                                                     \
  F(int, scene, , 0) /* opened as a campaign step's scene (set by its creator) */ \
  F(double, spin, , 0) /* the planet's slow turn */                               \
  F(FrameTimer, fade_timer, , {})

struct space_orbit : rt::Object<space_orbit> {
  RT_FIELDS(SPACE_ORBIT_FIELDS)

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
};

// The hero in a spotlight on black. Its creator sets text_group and black_screen right after
// creating it; one frame later it opens the dialog bar with its group (1 s wait for group 1,
// 3 s otherwise).
#define SPOTLIGHT_FIELDS(F)                                         \
  F(int, text_group, , 7)                                           \
  F(int, black_screen, , 0) /* a full black cover over its scene */ \
  F(int, dialog_opened, , 0)                                        \
  F(double, light_time, , 0)                                        \
  F(FrameTimer, dialog_timer, , {})

struct spotlight : rt::Object<spotlight> {
  RT_FIELDS(SPOTLIGHT_FIELDS)

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
};

// game_progression_action (frame/progression.h) builds the scene of a step through
// progression_scene (space_scene.cpp).

}  // namespace game

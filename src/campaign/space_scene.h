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
struct space_main : rt::Object<space_main> {
  rt::Handle<rt::Instance> space_warp_inst;  // the warp opened at room start
  double warp_inst_id = 0;                   // its id, as a number for scenarios
  double star_time = 0;                      // frames since creation: the stars twinkle

  static constexpr int kStars = 160;
  double star_x[kStars] = {}, star_y[kStars] = {}, star_size[kStars] = {},
         star_phase[kStars] = {};

  void on_create() override;
  void on_room_start() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// The hyperspace tunnel: the title screen at campaign step 1 and the travel warp. Opened while
// global.warp_engage is 1 it is the travel warp: after 3 s a white fade-out with fade action 13.
struct space_warp : rt::Object<space_warp> {
  int travel = 0;         // opened as a travel warp
  double warp_time = 0;   // frames since creation
  FrameTimer end_timer;   // the travel warp's end

  static constexpr int kStreaks = 90;
  double streak_angle[kStreaks] = {}, streak_dist[kStreaks] = {}, streak_speed[kStreaks] = {};

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// The orbit view: the current planet below the ship. Opened as the scene of a campaign step
// (scene 1) it comes out of white: one second after its creation it sets the cover white and
// fades in.
struct space_orbit : rt::Object<space_orbit> {
  int scene = 0;          // opened as a campaign step's scene (set by its creator)
  double spin = 0;        // the planet's slow turn
  FrameTimer fade_timer;

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// The hero in a spotlight on black. Its creator sets text_group and black_screen right after
// creating it; one frame later it opens the dialog bar with its group (1 s wait for group 1,
// 3 s otherwise).
struct spotlight : rt::Object<spotlight> {
  int text_group = 7;
  int black_screen = 0;   // a full black cover over its scene
  int dialog_opened = 0;
  double light_time = 0;
  FrameTimer dialog_timer;

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// game_progression_action (frame/progression.h) builds the scene of a step through
// progression_scene (space_scene.cpp).

}  // namespace game

// The orbit view `space_orbit`: the current planet seen from orbit under the hovering ship, the
// planet's name and class, the contract bar and the fullscreen hint, over a star band that
// scrolls without end. It also drops the capsule: a launch's landing-zone choice opens from its
// alarm 4, the choice's confirmation sets its alarm 2, the capsule falls from under the ship and,
// 1 s after it has left the screen, the game goes on to the planet room (alarm 3).
//
// Intro mode (main_menu 0, the briefing of step 2): one second after its creation the screen turns
// white and clears, the ship starts to hover and, 3 s later, the planet's title fades in. The ship
// menu's mode (main_menu 1, steps 3 to 5) shows everything at once; its builder sets draw_orbit,
// planet_title_alpha and main_menu to 1 right after creating the view.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

constexpr double kDepthOrbit = 950;  // behind the travel warp (900), which covers it

#define SPACE_ORBIT_FIELDS(F)                                                        \
  F(double, main_menu, , 0)          /* the ship menu's mode: no intro of its own */ \
  F(double, draw_orbit, , 0)         /* the ship hovers */                           \
  F(double, planet_title_alpha, , 0) /* the planet's name and class line */          \
  F(double, planet_title_fade, , 0)  /* the title is fading out (a launch) */        \
  F(double, ship_y, , 0)                                                             \
  F(double, ship_rest_y, , 0)                                                        \
  F(double, hover_time, , 0) /* 0..120 frames of one sway */                         \
  F(double, hover_dir, , 0)  /* which way the sway goes */                           \
  F(double, star_x, [2], {}) /* the two copies of the star band */                   \
  F(double, star_right, , 1) /* the copy on the right */                             \
  F(double, capsule_x, , 0)                                                          \
  F(double, capsule_y, , 260)                                                        \
  F(double, capsule_launch, , 0) /* the capsule is falling */                        \
  F(double, capsule_sound, , 0)  /* its drop sound has played */                     \
  F(double, fullscreen_timeout, , 0)  /* the fullscreen hint */                      \
  F(double, fullscreen_alpha, , 0)

// The orbit view's alarms.
enum SpaceOrbitAlarm : int {
  orbit_alarm_intro = 0,      // the view fades in out of white (intro mode only)
  orbit_alarm_title = 1,      // the planet's title fades in
  orbit_alarm_drop = 2,       // the capsule drops (the landing-zone choice confirmed)
  orbit_alarm_to_planet = 3,  // on to the planet room, 1 s after the capsule has left the screen
  orbit_alarm_zones = 4,      // the launch's landing-zone choice opens
};

struct space_orbit : rt::Object<space_orbit> {
  RT_FIELDS(SPACE_ORBIT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

}  // namespace game

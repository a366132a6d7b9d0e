// Planet selection `planet_select`: the map of the planetary system with the three planets and
// their locks. For the selected planet it types out the name, class, status, open landing zones
// and artifact state (and for a locked planet the habitat that unlocks it); Travel goes to an
// open planet other than the current one through fade action 12.
//
// Its backdrop is the star field `star_emitter`, a flight through hyperspace of `star`s that
// speed up and swell as they fly outwards. Openers (the ship menu, the hub menu, the points
// screen) call planet_select_open; closing removes both.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

constexpr double kDepthStarField = -850;  // the star fill; its stars and the map stand in front

#define PLANET_SELECT_FIELDS(F)                                                                 \
  F(double, planet_selected, , 1)   /* the planet shown, 1..3 */                                \
  F(double, string_copy_count, , 0) /* the typewriter: characters shown of each text, 0..100 */ \
  F(double, zones_unlocked, , 0)    /* open landing zones of an open planet (1 + habitats) */   \
  F(std::string, status_text, , {})                                                             \
  F(std::string, class_line, , {})                                                              \
  F(double, status_color, , 0)                                                                  \
  F(double, triangle_color, , 0)                                                                \
  F(double, travel_frame, , 0) /* 0 Travel enabled, 1 disabled */                               \
  F(double, tri_offset, , 0)   /* the pulse of the selection triangles */                       \
  F(double, tri_dir, , 1)                                                                       \
  F(double, sun_angle, , 0)                                                                     \
  F(double, artifact_frame, [4], {}) /* [1..3] 0 complete, 1 not */                             \
  F(double, close_object, , 0)       /* Exit was pressed: the next left release closes */

struct planet_select : rt::Object<planet_select> {
  RT_FIELDS(PLANET_SELECT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;

  // Selects a planet (a locked one too): the typewriter restarts and its texts are built again.
  void select(int planet, bool with_sound);
  // Centre and half size of a planet's square hit box.
  static double centre_x(int planet);
  static double centre_y(int planet);
  static double half_size(int planet);
};

struct star_emitter : rt::Object<star_emitter> {
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

#define STAR_FIELDS(F)                                                   \
  F(double, radius, , 0.5)                                               \
  F(double, speed, , 1)      /* px a frame */                            \
  F(double, direction, , 0)  /* degrees, 0 right, 90 up */               \
  F(double, growth, , 0.005) /* the accumulator's rate, [0.005, 0.01) */ \
  F(double, accumulator, , 0)

// The star's alarm: it goes.
constexpr int star_alarm_end = 0;

struct star : rt::Object<star> {
  RT_FIELDS(STAR_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// The star field, then planet selection in front of it, above the screen that opens them.
void planet_select_open();
// Closes planet selection: pop_window_active 0, the star field gone, the button sound, the
// banner asked for (ads_show), the window destroyed. Runs on the room's planet selection.
void planet_select_close();
// Destroys the emitter and every star.
void starfield_destroy();

}  // namespace game

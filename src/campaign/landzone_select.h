// The landing-zone choice `landzone_select`: before a descent the player picks where on the
// current planet the next run begins, the planet's start or one of its habitats 1 to 3 once
// reached (its zone lock 0). It draws the course as a line from the start (right) to the end
// (left) with the habitat markers, the hero standing at the chosen zone, and OK and Back.
//
// In the space room the orbit view opens it 1 s after a launch; OK starts the capsule drop 1 s
// later. In the planet room the points screen's launch opens it; OK restarts the planet room
// (fade action 16), whose hub menu then offers the run from the chosen zone. The result is the
// global land_zone (1 the start, 2..4 habitats 1..3), always astro_position + 1.
//
// With all three habitats locked nothing is shown: the choice confirms the start a frame later.
// Once the confirmation is asked for, the choice takes no more input (a Back under the restart
// fade would otherwise be lost without a word).
#pragma once

#include "platform/rt.h"

namespace game {

constexpr double kZoneLineY = 354;         // the course line's y, before ads_displace_height
constexpr double kZoneButtonW = 142, kZoneButtonH = 87;

#define LANDZONE_SELECT_FIELDS(F)                                                            \
  F(double, astro_position, , 0)       /* 0 the start, 1..3 habitats 1..3 */                 \
  F(double, zone_lock, [4], {})        /* 0 open, 1 locked; position 0 is always open */     \
  F(double, zone_color, [4], {})       /* the habitats' markers: red locked, green open */   \
  F(double, auto_close, , 0)           /* every habitat locked: confirmed, never shown */    \
  F(double, bg_alpha, , 0)                                                                   \
  F(double, bg_alpha_max, , 0.75)                                                            \
  F(double, bg_ready, , 0)             /* the backdrop is in: input is taken from here */    \
  F(double, label_offset, [4], {})     /* the chosen position's label 5 px lower */          \
  F(double, astro_figure, , -1)        /* the hero's body figure for the profile's gender */ \
  F(double, in_orbit, , 0)             /* opened in the space room */                        \
  F(double, confirmed, , 0)            /* the confirmation is asked for: no more input */    \
  F(double, line_y, , kZoneLineY)                                                            \
  F(double, ok_x, , 0)                                                                       \
  F(double, ok_y, , 0)                                                                       \
  F(double, back_x, , 0)                                                                     \
  F(double, back_y, , 0)

// The landing-zone choice's alarm: the confirmed choice is carried out.
constexpr int landzone_alarm_confirm = 0;

struct landzone_select : rt::Object<landzone_select> {
  RT_FIELDS(LANDZONE_SELECT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

  // The figure's top-left corner of a position (its click box is 84 x 144 from there).
  double figure_x(int position) const;
  double figure_y() const { return line_y - 81; }

 private:
  void name_position(int position);
  void back();
};

}  // namespace game

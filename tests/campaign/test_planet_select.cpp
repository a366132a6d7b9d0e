// Planet selection: what it shows of each planet (typed out), which planets it travels to, how it
// closes, its star field, the travel by fade action 12 (with the landing zone at the destination's
// start), and the title colours of the planet room.
#include <gtest/gtest.h>

#include <string>

#include "campaign/planet_select.h"
#include "campaign/points_screen.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/texts.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/game_main.h"
#include "run/run_links.h"

namespace game {
namespace {

class PlanetSelect : public ::testing::Test {
 protected:
  kt::Game g;

  void SetUp() override {
    g.seed(2);
    g.start_room("room_planet");
    g.step(3);
  }
  planet_select* ps() { return rt::find<planet_select>(); }
  settings& prof() { return *rt::find<settings>(); }
  void open() {
    planet_select_open();
    ASSERT_NE(ps(), nullptr);
  }
  // A left press and, a frame later, its release at the same place.
  void click(double x, double y) {
    g.mouse_press(x, y);
    g.step();
    g.mouse_release(x, y);
    g.step();
  }
  void click_planet(int p) { click(planet_select::centre_x(p), planet_select::centre_y(p)); }
  void click_travel() { click(39 + 80, 347 + 35); }
  bool drew(const std::string& t) {
    g.step();
    return g.drew_text(t);
  }
};

TEST_F(PlanetSelect, OpensOnTheCurrentPlanetOverItsStarFieldAboveTheScreens) {
  open();
  EXPECT_EQ(ps()->planet_selected, 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  EXPECT_TRUE(g.played("sound_planet_select"));
  EXPECT_EQ(g.count("star_emitter"), 1);
  EXPECT_EQ(g.count("star"), 90);
  g.step();
  EXPECT_EQ(g.count("star"), 93);
  const double fill = rt::find<star_emitter>()->depth;
  EXPECT_LT(fill, rt::find<points_screen>()->depth);
  EXPECT_EQ(rt::find<star>()->depth, fill - 1);
  EXPECT_EQ(ps()->depth, fill - 2);
}

// Every star flies straight away from the centre, speeding up and swelling, and lives 3 s; the
// first ones get a head start by their distance from the centre.
TEST_F(PlanetSelect, StarsFlyOutwardsFasterAndLiveThreeSeconds) {
  open();
  const star& first = *rt::find<star>();
  const double cx = global.gui_w / 2, cy = global.gui_h / 2;
  const double dist = rt::point_distance(first.x, first.y, cx, cy);
  EXPECT_NEAR(first.radius, dist * 0.01, 1e-9);
  EXPECT_NEAR(first.speed, dist * first.growth * 5, 1e-9);
  g.step();
  star* fresh = nullptr;
  for (star* s : rt::all<star>())
    if (s->accumulator == 0) fresh = s;
  ASSERT_NE(fresh, nullptr);  // made in this frame's step, after the other stars' steps
  EXPECT_GE(fresh->growth, 0.005);
  EXPECT_LT(fresh->growth, 0.01);
  EXPECT_EQ(fresh->alarm[0], 180);
  EXPECT_EQ(fresh->radius, 0.5);
  const double x0 = fresh->x, y0 = fresh->y, gr = fresh->growth;
  EXPECT_NEAR(rt::point_direction(cx, cy, x0, y0), fresh->direction, 1e-6);
  g.step();
  EXPECT_NEAR(fresh->speed, 1 + gr, 1e-12);
  EXPECT_NEAR(fresh->radius, 0.5 + gr / 5, 1e-12);
  EXPECT_GT(rt::point_distance(cx, cy, fresh->x, fresh->y), rt::point_distance(cx, cy, x0, y0));
  g.step(200);
  EXPECT_LE(g.count("star"), 90 + 3 * 180);  // the first 90 are gone; the rest at most 3 s old
  EXPECT_GE(g.count("star"), 3 * 179);
}

TEST_F(PlanetSelect, WhatEachPlanetShows) {
  prof().game_diff_lock[2] = 0;  // planet 2 open with habitats 1 and 3 reached; planet 3 locked
  prof().planet_zone_lock[2][1] = 0;
  prof().planet_zone_lock[2][3] = 0;
  open();
  EXPECT_EQ(ps()->zones_unlocked, 1);
  EXPECT_EQ(ps()->status_text, "Available");
  EXPECT_EQ(ps()->class_line, "CLASS H PLANET");
  click_planet(2);
  EXPECT_EQ(ps()->zones_unlocked, 3);
  EXPECT_EQ(ps()->class_line, "CLASS M PLANET");
  EXPECT_EQ(ps()->triangle_color, rt::make_color_rgb(98, 202, 6));
  EXPECT_EQ(ps()->travel_frame, 0);
  click_planet(3);  // a locked planet can be inspected
  EXPECT_EQ(ps()->planet_selected, 3);
  EXPECT_EQ(ps()->zones_unlocked, 0);
  EXPECT_EQ(ps()->status_text, "Locked");
  EXPECT_EQ(ps()->triangle_color, rt::make_color_rgb(168, 16, 0));
  EXPECT_EQ(ps()->travel_frame, 1);
  g.step(100);
  EXPECT_TRUE(drew("To unlock planet, reach"));
  EXPECT_TRUE(g.drew_text("habitat \\#2 on any planet."));  // the number sign, not a line break
  EXPECT_TRUE(g.drew_text("YOU ARE HERE"));
  // In Spanish the class letter comes last.
  language_text(prof(), 1, 0);
  click_planet(1);
  EXPECT_EQ(ps()->class_line, "PLANETA CLASE H");
  EXPECT_EQ(ps()->status_text, "Disponible");
}

TEST_F(PlanetSelect, EveryTextIsTypedOutAgainOnANewSelection) {
  prof().artifact_parts[1] = 10;
  open();
  EXPECT_EQ(ps()->artifact_frame[1], 0);
  EXPECT_EQ(ps()->artifact_frame[2], 1);
  EXPECT_TRUE(drew("Z"));  // the first letter of "Zevudazi" in the first frame
  EXPECT_TRUE(drew("Ze"));
  g.step(20);
  EXPECT_TRUE(drew("Zevudazi"));
  EXPECT_FALSE(g.drew_text("find"));  // the artifact of planet 1 is complete
  click_planet(2);  // selected in the frame of the press, one frame before the release
  EXPECT_EQ(ps()->string_copy_count, 2);
  EXPECT_TRUE(g.drew_text("Ro"));
  g.step(100);
  EXPECT_EQ(ps()->string_copy_count, 100);
  EXPECT_TRUE(drew("Rozodud"));
  EXPECT_TRUE(g.drew_text("find"));
}

// Travel only to an open planet other than the current one; a first travel goes through the
// space room, and the landing zone is the destination's start.
TEST_F(PlanetSelect, TravelsOnlyToAnotherOpenPlanet) {
  prof().game_diff_lock[2] = 0;
  global.land_zone = 3;
  open();
  g.mouse_press(39 + 80, 347 + 35);  // the current planet: the click only
  g.step();
  EXPECT_TRUE(g.played("sound_button_press"));
  g.mouse_release(39 + 80, 347 + 35);
  g.step();
  EXPECT_EQ(g.num("fade_ctrl.fade_active"), 0);
  click_planet(3);
  click_travel();  // locked
  EXPECT_EQ(g.num("fade_ctrl.fade_active"), 0);
  EXPECT_EQ(global.travel_planet, 0);
  click_planet(2);
  g.mouse_press(39 + 80, 347 + 35);
  g.step();
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(global.travel_planet, 2);
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 12);
  g.mouse_release(0, 0);
  g.tap("esc");  // closing during the fade-out does not stop the travel
  EXPECT_EQ(ps(), nullptr);
  EXPECT_EQ(g.count("star"), 0);
  for (int i = 0; i < 40 && rt::room_name() != "room_space"; ++i) g.step();
  EXPECT_EQ(rt::room_name(), "room_space");
  EXPECT_EQ(global.game_planet, 2);
  EXPECT_EQ(global.land_zone, 1);
  EXPECT_EQ(global.first_travel[2], 0);
}

// A later travel from the planet room to a planet travelled to already restarts the planet room
// there, with a fresh descent at its start, whatever zone the old planet's run had.
TEST_F(PlanetSelect, ALaterTravelRestartsThePlanetRoomAtTheStart) {
  prof().game_diff_lock[2] = 0;
  global.first_travel[2] = 0;
  global.land_zone = 4;
  open();
  click_planet(2);
  click_travel();
  for (int i = 0; i < 40 && global.game_planet != 2; ++i) g.step();
  g.step(2);
  EXPECT_EQ(rt::room_name(), "room_planet");
  EXPECT_EQ(global.land_zone, 1);
  EXPECT_EQ(global.planet_landed, 0);
  EXPECT_EQ(g.num("game_main.habitats_reached"), 0);
}

TEST_F(PlanetSelect, ExitClosesOnTheReleaseThatFollowsItsPress) {
  open();
  g.mouse_press(600, 300);  // elsewhere, then released on Exit: nothing
  g.step();
  g.mouse_release(39 + 80, 436 + 35);
  g.step();
  ASSERT_NE(ps(), nullptr);
  g.mouse_press(39 + 80, 436 + 35);
  g.step();
  EXPECT_EQ(ps()->close_object, 1);
  g.mouse_release(800, 20);  // anywhere
  g.step();
  EXPECT_EQ(ps(), nullptr);
  EXPECT_EQ(g.count("star_emitter"), 0);
  EXPECT_EQ(g.count("star"), 0);
  EXPECT_EQ(prof().pop_window_active, 0);
  EXPECT_TRUE(g.played("sound_button_press"));
  for (const char* key : {"esc", "backspace"}) {
    open();
    g.tap(key);
    EXPECT_EQ(ps(), nullptr) << key;
  }
}

TEST_F(PlanetSelect, TitleColoursOfThePlanetRoom) {
  const struct {
    int planet, status;
    int colour;
  } cases[] = {{1, 0, rt::c_black}, {3, 2, rt::c_black}, {2, 0, rt::c_white}, {1, 5, rt::c_white}};
  for (const auto& c : cases) {
    global.game_planet = c.planet;
    rt::find<game_main>()->status_gameplay = c.status;
    EXPECT_EQ(planet_title_color(), c.colour) << c.planet << " " << c.status;
    EXPECT_EQ(planet_title_color_rev(), c.colour == rt::c_black ? rt::c_white : rt::c_black);
  }
}

}  // namespace
}  // namespace game

// The orbit view and the ship menu at steps 3 to 5: the hover and the star band, the launch by
// key, click and pad with its landing-zone choice and capsule drop into the planet room, the
// windows the menu opens, the exit window, the briefing's launch button and Back in the choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "campaign/artifacts.h"
#include "campaign/landzone_select.h"
#include "campaign/orbit_menu.h"
#include "campaign/orbit_view.h"
#include "campaign/planet_select.h"
#include "campaign/press_helper.h"
#include "frame/globals.h"
#include "frame/outside_services.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/run_links.h"

namespace game {
namespace {

class Orbit : public ::testing::Test {
 protected:
  kt::Game g;

  // The space room of a player at the ship menu's step, with habitat 1 of planet 1 reached.
  void SetUp() override {
    g.seed(8);
    g.write_file(kSaveFileName, save_wrap("[settings]\r\nsoul_points=4200\r\ntutorial_mode=0\r\n"
                                          "[progression]\r\ngame_progression_step=3\r\n"
                                          "planet_zone_lock_1_1=0\r\n"));
    g.start_room("room_space");
    g.step(2);
    ASSERT_NE(menu(), nullptr);
  }
  menu_orbit* menu() { return rt::find<menu_orbit>(); }
  space_orbit& orbit() { return *rt::find<space_orbit>(); }
  settings& prof() { return *rt::find<settings>(); }
  landzone_select* zones() { return rt::find<landzone_select>(); }
  // A left press in the middle of a ship-menu button; answers whether it sounded.
  bool press_button(int i) {
    return press_sounded(g, menu()->btn_x[i] + menu()->btn_w[i] / 2,
                         menu()->btn_y[i] + menu()->btn_h[i] / 2);
  }
  void until_zones_ready() {
    for (int i = 0; i < 120 && !(zones() && zones()->bg_ready == 1); ++i) g.step();
    ASSERT_NE(zones(), nullptr);
    ASSERT_EQ(zones()->bg_ready, 1);
  }
};

TEST_F(Orbit, TheShipMenuStandsOverTheOrbitViewAtOnce) {
  EXPECT_EQ(orbit().main_menu, 1);
  EXPECT_EQ(orbit().draw_orbit, 1);
  EXPECT_EQ(orbit().planet_title_alpha, 1);
  EXPECT_EQ(prof().quota_active, 1);
  EXPECT_GT(menu()->depth, 900);  // the travel warp covers it
  EXPECT_LT(menu()->depth, orbit().depth);
  const double want[6][4] = {{21, 130, 82, 71},  {114, 130, 82, 71}, {21, 215, 82, 71},
                             {114, 215, 82, 71}, {21, 300, 175, 109}, {21, 422, 175, 102}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(menu()->btn_x[i], want[i][0]);
    EXPECT_EQ(menu()->btn_y[i], want[i][1]);
    EXPECT_EQ(menu()->btn_w[i], want[i][2]);
    EXPECT_EQ(menu()->btn_h[i], want[i][3]);
  }
  g.step();
  EXPECT_TRUE(g.drew_text("Zevudazi"));
  EXPECT_TRUE(g.drew_text("Class H Planet"));
  EXPECT_TRUE(g.drew_text("1.0.6"));
  EXPECT_TRUE(g.drew_text("4,200"));
  EXPECT_TRUE(g.drew_text("[ E ]"));
  EXPECT_TRUE(g.drew_text("CONTRACT"));
  EXPECT_EQ(planet_title_color(), rt::c_white);
  EXPECT_EQ(planet_title_color_rev(), rt::c_black);
}

// The ship sways 10 px either side of its rest, 121 frames each way; the star band never ends.
TEST_F(Orbit, TheShipHoversAndTheStarsScrollWithoutEnd) {
  const double rest = global.gui_h / 2 - 21;
  EXPECT_EQ(orbit().ship_rest_y, rest);
  orbit().hover_time = 0;
  orbit().hover_dir = 0;
  g.step(60);
  EXPECT_NEAR(orbit().ship_y, rest, 1e-9);
  g.step(60);
  EXPECT_NEAR(orbit().ship_y, rest + 10, 1e-9);
  g.step();
  EXPECT_EQ(orbit().hover_dir, 1);
  EXPECT_NEAR(orbit().ship_y, rest + 10, 1e-9);
  g.step(60);
  EXPECT_NEAR(orbit().ship_y, rest, 1e-9);
  // The right copy passes the left edge: the other one jumps a screen to its right.
  space_orbit& o = orbit();
  o.star_x[0] = -global.gui_w + 0.1;
  o.star_x[1] = 0.1;
  o.star_right = 1;
  g.step();
  EXPECT_NEAR(o.star_x[1], -0.15, 1e-9);
  EXPECT_NEAR(o.star_x[0], -0.15 + global.gui_w, 1e-9);
  EXPECT_EQ(o.star_right, 0);
}

// A launch: the menu and the title fade over 20 frames, the music falls silent over 2 s, the
// choice opens 1 s later; its confirmation drops the capsule 1 s later, and 22 frames plus 1 s on
// the planet room starts, with no fade-in, for the capsule to land by itself.
TEST_F(Orbit, TheLaunchGoesThroughTheChoiceAndTheCapsuleDropToThePlanetRoom) {
  g.type("e");
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(menu()->menu_click_active, 0);
  EXPECT_EQ(menu()->menu_fade, 1);
  EXPECT_EQ(orbit().planet_title_fade, 1);
  EXPECT_EQ(orbit().alarm[4], 60);
  EXPECT_EQ(global.auto_fadein, 0);
  EXPECT_NEAR(menu()->menu_alpha, 0.95, 1e-9);  // the fade's first step is in the launch's frame
  g.step(18);
  EXPECT_NEAR(menu()->menu_alpha, 0.05, 1e-9);
  g.step();
  EXPECT_EQ(menu()->menu_alpha, 0);
  g.step();
  EXPECT_EQ(orbit().planet_title_alpha, 0);  // the title's fade began a frame later
  g.step(39);
  EXPECT_EQ(zones(), nullptr);
  g.step();
  ASSERT_NE(zones(), nullptr);
  EXPECT_EQ(zones()->in_orbit, 1);
  EXPECT_EQ(zones()->astro_position, 0);  // in orbit the choice starts at the start
  until_zones_ready();
  g.tap("left");
  EXPECT_EQ(global.land_zone, 2);
  g.type("e");
  g.step();
  EXPECT_EQ(zones(), nullptr);
  EXPECT_EQ(orbit().alarm[2], 60);
  EXPECT_EQ(prof().pop_window_active, 1);  // the menu takes nothing from here
  g.step(60);
  EXPECT_EQ(orbit().capsule_launch, 1);
  EXPECT_TRUE(g.played("sound_pod_drop_1"));
  for (int i = 0; i < 30 && orbit().capsule_launch == 1; ++i) g.step();
  EXPECT_EQ(orbit().alarm[3], 60);
  g.step(60);
  ASSERT_EQ(rt::room_name(), "room_planet");
  EXPECT_EQ(global.planet_landed, 0);
  EXPECT_EQ(g.num("fade_ctrl.fade_alpha"), 0);
  EXPECT_TRUE(g.step_until("game_main.status_gameplay", "2", 400));
  EXPECT_EQ(g.num("game_main.habitats_reached"), 1);
}

TEST_F(Orbit, TheInteractKeyLaunchesOnlyWhileTheMenuIsWhole) {
  menu()->menu_alpha = 0.95;
  g.type("e");
  EXPECT_EQ(menu()->menu_click_active, 1);
  menu()->menu_alpha = 1;
  menu()->menu_click_active = 0;
  g.type("e");
  EXPECT_EQ(menu()->menu_fade, 0);
  // Back in the choice gives the key back.
  menu()->menu_click_active = 1;
  g.pad_connect();
  global.gamepad_active = 1;
  g.pad_press(11);
  g.step();
  g.pad_release(11);
  EXPECT_FALSE(g.played("sound_button_press"));  // face button 1 launches without the click
  EXPECT_EQ(menu()->menu_fade, 1);
  until_zones_ready();
  g.tap("esc");
  EXPECT_EQ(zones(), nullptr);
  EXPECT_EQ(menu()->menu_alpha, 1);
  EXPECT_EQ(menu()->menu_click_active, 1);
  EXPECT_EQ(orbit().planet_title_alpha, 1);
  EXPECT_EQ(prof().pop_window_active, 0);
  EXPECT_EQ(global.auto_fadein, 1);
  g.type("e");
  EXPECT_EQ(menu()->menu_fade, 1);
}

TEST_F(Orbit, TheMenusWindowsOpenJustAboveItAndClicksMissOutsideTheBoxes) {
  g.click(10, 10);
  EXPECT_FALSE(g.played("sound_button_press"));
  EXPECT_TRUE(press_button(orbit_artifacts));
  ASSERT_NE(rt::find<artifacts>(), nullptr);
  EXPECT_EQ(rt::find<artifacts>()->depth, menu()->depth - 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  EXPECT_FALSE(press_button(orbit_planets));  // the window holds the menu
  g.tap("esc");
  EXPECT_EQ(rt::find<artifacts>(), nullptr);
  outside_services_reset();
  EXPECT_TRUE(press_button(orbit_planets));
  EXPECT_EQ(g.count("planet_select"), 1);
  g.tap("backspace");  // closing planet selection in orbit shows no banner
  EXPECT_EQ(g.count("planet_select"), 0);
  EXPECT_EQ(outside_services().banner.add_count, 0);
  EXPECT_EQ(g.count("exit_window"), 0);  // the same Backspace did not reach the menu
}

// Esc opens the exit window a frame later, Backspace at once; only Esc and Back close it, Exit
// ends the game, and a press on the veil outside the window does nothing.
TEST_F(Orbit, TheExitWindow) {
  g.tap("esc");
  EXPECT_EQ(g.count("exit_window"), 0);
  g.step();
  ASSERT_EQ(g.count("exit_window"), 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  g.step();
  EXPECT_TRUE(g.drew_text("Are You sure you want to Exit?"));
  EXPECT_TRUE(g.drew_text("EXIT"));
  g.tap("esc");
  EXPECT_EQ(g.count("exit_window"), 0);
  EXPECT_EQ(prof().pop_window_active, 0);
  g.tap("backspace");
  ASSERT_EQ(g.count("exit_window"), 1);
  g.tap("backspace");
  g.click(30, 500);  // the veil
  g.type("e");       // the menu beneath takes nothing
  EXPECT_EQ(g.count("exit_window"), 1);
  EXPECT_EQ(menu()->menu_fade, 0);
  const double x = global.gui_w / 2, y = 80;
  g.click(x - 148 + 40, y + 192 + 20);  // Back
  EXPECT_EQ(g.count("exit_window"), 0);
  g.tap("backspace");
  g.click(x + 60 + 40, y + 192 + 20);  // Exit
  EXPECT_TRUE(rt::game_end_requested());
}

// Between a launch and the choice the exit window still opens; from the confirmation on, and
// while the travel warp runs, the menu takes no key at all.
TEST_F(Orbit, KeysAfterALaunchAndUnderTheTravelWarp) {
  g.type("e");
  g.tap("backspace");
  EXPECT_EQ(g.count("exit_window"), 1);
  g.tap("esc");
  until_zones_ready();
  g.type("e");
  g.step();
  g.tap("backspace");
  g.tap("esc");
  g.step();
  EXPECT_EQ(g.count("exit_window"), 0);
  // A fresh visit with the travel warp over the menu.
  global.warp_engage = 1;
  rt::room_restart();
  g.step(2);
  ASSERT_EQ(g.count("space_warp"), 1);
  ASSERT_NE(menu(), nullptr);
  g.type("e");
  g.tap("backspace");
  g.click(menu()->btn_x[orbit_planets] + 40, menu()->btn_y[orbit_planets] + 35);
  EXPECT_EQ(menu()->menu_fade, 0);
  EXPECT_EQ(g.count("exit_window"), 0);
  EXPECT_EQ(g.count("planet_select"), 0);
}

// The briefing's last line puts the single launch button in place of the menu; a launch removes
// it, and Back in the choice brings it back, so the orbit never stays without a way on.
TEST_F(Orbit, TheBriefingsLaunchButtonComesBackAfterBack) {
  rt::instance_destroy(menu());
  launch_button_place(global.gui_w / 2 - 92, global.gui_h - 158);
  g.step();
  ASSERT_EQ(g.count("btn_launch"), 1);
  EXPECT_EQ(g.num("btn_launch.x"), global.gui_w / 2 - 92);
  g.click(global.gui_w / 2, global.gui_h - 130);  // a press on its picture
  EXPECT_EQ(g.count("btn_launch"), 0);
  EXPECT_EQ(orbit().planet_title_fade, 1);
  until_zones_ready();
  g.tap("backspace");
  EXPECT_EQ(zones(), nullptr);
  ASSERT_EQ(g.count("btn_launch"), 1);
  EXPECT_EQ(g.num("btn_launch.y"), global.gui_h - 158);
  g.type("e");
  EXPECT_EQ(g.count("btn_launch"), 0);
  EXPECT_EQ(orbit().alarm[4], 60);
}

}  // namespace
}  // namespace game

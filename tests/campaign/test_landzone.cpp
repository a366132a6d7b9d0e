// The landing-zone choice in the planet room (the points screen's launch): where it starts, its
// moves by keys, pad and clicks that never land on a locked habitat, OK on the press and Back on
// the release, the restart into the chosen zone, and that nothing more is taken once confirmed.
#include <gtest/gtest.h>

#include <string>

#include "campaign/landzone_select.h"
#include "campaign/orbit_menu.h"
#include "campaign/planet_room_fixture.h"
#include "campaign/press_helper.h"
#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/game_main.h"

namespace game {
namespace {

class LandingZones : public PlanetRoomTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_run(5));
    // The run is over and the points screen is up.
    game_main& m = *rt::find<game_main>();
    m.status_escape = 2;
    m.status_gameplay = 5;
    g.step();
  }

  // Opens the choice with these habitats open (in the profile and the save file) after a run that
  // reached `reached` habitats.
  void open(std::initializer_list<int> open_habitats, int reached) {
    settings& s = *rt::find<settings>();
    ini_open_protect(kSaveFileName);
    for (int z : open_habitats) {
      s.planet_zone_lock[1][z] = 0;
      rt::ini_write_real("progression", "planet_zone_lock_1_" + std::to_string(z), 0);
    }
    ini_close_protect();
    rt::find<game_main>()->habitats_reached = reached;
    menu_orbit_launch();
    ASSERT_NE(zones(), nullptr);
  }
  landzone_select* zones() { return rt::find<landzone_select>(); }
  double position() { return zones()->astro_position; }
  void to_ready() {
    for (int i = 0; i < 30 && zones()->bg_ready != 1; ++i) g.step();
    ASSERT_EQ(zones()->bg_ready, 1);
  }
  // A left press in the middle of a position's click box and its release a frame later; answers
  // whether the press sounded.
  bool press_position(int p) {
    return press_sounded(g, zones()->figure_x(p) + 42, zones()->figure_y() + 72);
  }
  bool until_hub_menu() {
    for (int i = 0; i < 40; ++i) {
      if (g.count("planet_menu") == 1) return true;
      g.step();
    }
    return false;
  }
};

TEST_F(LandingZones, WithEveryHabitatLockedTheStartIsConfirmedAtOnce) {
  open({}, 0);
  EXPECT_EQ(zones()->auto_close, 1);
  EXPECT_EQ(global.land_zone, 1);
  EXPECT_EQ(rt::find<settings>()->pop_window_active, 1);
  g.step();
  EXPECT_EQ(zones()->bg_alpha, 0);
  EXPECT_FALSE(g.drew_text("Habitat 1"));
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 16);
  EXPECT_TRUE(until_hub_menu());
  EXPECT_EQ(g.num("game_main.habitats_reached"), 0);
}

// After a run the choice starts on the furthest habitat of that run, already valid; the backdrop
// takes 18 frames to 0.9, and only then does the opening sound play and input count.
TEST_F(LandingZones, OpensOnTheFurthestHabitatOfTheRunAfterItsBackdrop) {
  open({1, 2}, 2);
  EXPECT_EQ(position(), 2);
  EXPECT_EQ(global.land_zone, 3);
  g.tap("right");  // not ready yet: ignored
  g.step(16);
  EXPECT_EQ(zones()->bg_ready, 0);
  g.step();
  EXPECT_EQ(zones()->bg_ready, 1);
  EXPECT_NEAR(zones()->bg_alpha, 0.9, 1e-9);
  EXPECT_TRUE(g.played("sound_zone_choice"));
  EXPECT_EQ(position(), 2);
}

// A habitat counted by the run but locked in the profile (a reset, an edited file) is never the
// starting point: the choice falls back to the furthest open zone before it.
TEST_F(LandingZones, NeverStartsOnALockedHabitat) {
  open({1}, 3);
  EXPECT_EQ(position(), 1);
  EXPECT_EQ(global.land_zone, 2);
}

TEST_F(LandingZones, KeysAndPadNeverCrossALockedZoneButAClickReachesAnyOpenOne) {
  open({2}, 0);  // habitat 1 locked, habitat 2 open
  to_ready();
  g.tap("left");
  EXPECT_EQ(position(), 0);
  g.pad_connect();
  global.gamepad_active = 1;
  g.pad_press(8);  // d-pad left
  g.step();
  g.pad_release(8);
  EXPECT_EQ(position(), 0);
  EXPECT_FALSE(press_position(1));  // locked: no choice, no sound
  EXPECT_EQ(position(), 0);
  EXPECT_TRUE(press_position(2));
  EXPECT_EQ(position(), 2);
  EXPECT_EQ(global.land_zone, 3);
  g.tap("right");  // towards the start over locked habitat 1: no
  EXPECT_EQ(position(), 2);
  EXPECT_TRUE(press_position(2));  // the same zone again sounds again
}

TEST_F(LandingZones, ArrowsMoveOneOpenZoneAtATimeOnDesktopOnly) {
  open({1, 2, 3}, 0);
  to_ready();
  g.tap("left");
  g.tap("left");
  EXPECT_EQ(position(), 2);
  g.tap("right");
  EXPECT_EQ(position(), 1);
  EXPECT_EQ(global.land_zone, 2);
  global.os_config = platform_touch;
  g.tap("left");
  EXPECT_EQ(position(), 1);
  press_position(3);  // touches work everywhere
  EXPECT_EQ(position(), 3);
}

// OK acts on the press; from then on the choice takes nothing more (no move, no Back), and the
// planet room restarts into the hub menu at the chosen zone.
TEST_F(LandingZones, OkOnThePressThenNothingMoreUntilTheRestart) {
  open({1, 2}, 1);
  to_ready();
  const landzone_select& z = *zones();
  g.mouse_press(z.ok_x + 70, z.ok_y + 40);
  g.step();
  EXPECT_EQ(zones()->confirmed, 1);
  EXPECT_TRUE(g.played("sound_button_press"));
  g.mouse_release(z.ok_x + 70, z.ok_y + 40);
  g.step();
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 16);
  press_position(2);
  g.tap("esc");
  g.mouse_press(z.back_x + 70, z.back_y + 40);
  g.step();
  g.mouse_release(z.back_x + 70, z.back_y + 40);
  g.step();
  ASSERT_NE(zones(), nullptr);  // still on screen under the fade
  EXPECT_EQ(position(), 1);
  EXPECT_EQ(global.land_zone, 2);
  ASSERT_TRUE(until_hub_menu());
  EXPECT_EQ(g.num("game_main.habitats_reached"), 1);
  EXPECT_EQ(global.planet_landed, 1);
}

TEST_F(LandingZones, BackOnTheReleaseOrEscBackspaceAndThePadsBack) {
  const char* ways[] = {"release", "esc", "backspace", "pad"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    open({1}, 0);
    to_ready();
    press_position(1);
    const std::string w = way;
    const landzone_select& z = *zones();
    if (w == "release") {
      g.mouse_press(z.back_x + 70, z.back_y + 40);
      g.step();
      ASSERT_NE(zones(), nullptr);  // the press alone does nothing
      g.mouse_release(z.back_x + 70, z.back_y + 40);
      g.step();
    } else if (w == "pad") {
      g.pad_connect();
      global.gamepad_active = 1;
      g.pad_press(12);
      g.step();
      g.pad_release(12);
    } else {
      g.tap(w);
    }
    EXPECT_EQ(zones(), nullptr);
    EXPECT_EQ(rt::find<settings>()->pop_window_active, 0);
    EXPECT_EQ(global.land_zone, 2);  // the last choice stays
    EXPECT_EQ(g.num("fade_ctrl.fade_action"), 0);
  }
}

TEST_F(LandingZones, LabelsWithTheChosenOneLowerAndHabitatsInEnglish) {
  g.call("language_text", {rt::ScriptArg{false, 1, ""}, rt::ScriptArg{false, 0, ""}});
  open({1, 2, 3}, 2);
  to_ready();
  g.step();
  EXPECT_TRUE(g.drew_text("Habitat 1"));
  EXPECT_TRUE(g.drew_text("Habitat 3"));
  EXPECT_TRUE(g.drew_text("Comienzo"));
  EXPECT_TRUE(g.drew_text("Final"));
  EXPECT_TRUE(g.drew_text("Seleccione una Zona de Aterrizaje"));
  double y_chosen = 0, y_other = 0;
  for (const rt::DrawRecord& r : rt::draw_log()) {
    if (r.kind != rt::DrawRecord::Text) continue;
    if (r.text == "Habitat 2") y_chosen = r.y;
    if (r.text == "Habitat 1") y_other = r.y;
  }
  EXPECT_EQ(y_other, kZoneLineY + 22);
  EXPECT_EQ(y_chosen, kZoneLineY + 27);
}

}  // namespace
}  // namespace game

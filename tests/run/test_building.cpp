// Habitats and the launch building: the door pad, the first reach (landing zone, zone unlock,
// analytics), entering (status 3, planet unlocks, the centring jump, the tutorial), the hatch
// closing behind the hero, the launch that ends the run, and when buildings go.
#include <string>
#include <vector>

#include "campaign/dialog_ctrl.h"
#include "frame/outside_services.h"
#include "run/building.h"
#include "run/flight_fixture.h"
#include "run/run_links.h"

namespace game {
namespace {

bool started(int sound_number) {
  const int id = rt::sound_number(sound_number);
  for (const auto& r : rt::audio_started_this_frame())
    if (r.sound == id) return true;
  return false;
}

class Building : public FlightTest {
 protected:
  struct Dialog {
    int group, wait;
  };
  // The dialog bars open now.
  std::vector<Dialog> dialogs() const {
    std::vector<Dialog> out;
    for (const dialog_ctrl* d : rt::all<dialog_ctrl>())
      out.push_back({static_cast<int>(d->text_group), static_cast<int>(d->wait_time)});
    return out;
  }

  void SetUp() override {
    FlightTest::SetUp();
    if (HasFatalFailure()) return;
    start_run();
    prof().tutorial_habitat = 1;
    prof().tutorial_win = 1;
    prof().game_diff_lock[2] = prof().game_diff_lock[3] = 0;  // no planet to unlock
    global.analyt_NimboActive = 1;
    outside_services_reset();
  }
  building* place(double x, double id, double endgame = 0) {
    auto* b = rt::instance_create<building>(x, 480);
    b->building_id = id;
    b->endgame = endgame;
    return b;
  }
  // Keeps the astronaut aloft at (x, y) with full tank and hearts for n frames.
  void hover(double x, int n = 1, double y = 300) {
    for (int i = 0; i < n; ++i) {
      if (astronaut* a = astro()) {
        a->x = x;
        a->y = a->y_prev = y;
        a->vert_speed = gm().gravity_force;
        a->horz_speed = 0;
      }
      gm().air_avail = 100;
      gm().health_left = 3;
      step();
    }
  }
  void press_interact() {
    rt::input_feed::key_down('E');
    rt::input_feed::text("e");
    step();
    rt::input_feed::key_up('E');
  }
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& e : outside_services().backend.events) out.push_back(e.first);
    return out;
  }
};

// The art holds what the drawing and the clicks take from it.
TEST_F(Building, ArtFitsTheDrawing) {
  const int pad = rt::sprite_id("spr_habitat_pad");
  ASSERT_GE(pad, 0);
  EXPECT_EQ(rt::sprite_get_width(pad), 54);
  EXPECT_EQ(rt::sprite_get_height(pad), 78);
  EXPECT_EQ(rt::sprite_get_number(pad), 2);  // unlit, lit
  for (const char* words : {"spr_splash_habitat", "spr_splash_unlocked_2", "sprite_250", "sprite_253"})
    EXPECT_EQ(rt::sprite_get_number(rt::sprite_id(words)), 2) << words;  // English, Spanish
  for (int n : {0, 1}) EXPECT_GE(rt::sprite_get_number(rt::sprite_number(n)), 5);  // frame 4 inside
  EXPECT_GE(rt::sprite_get_number(rt::sprite_id("spr_splash_planet_img")), 4);
  EXPECT_EQ(rt::sprite_get_number(rt::sprite_id("spr_habitat_ceiling_1")), 3);
  // Both pads lie on the click shape; the habitat's window and the launch pad are cut out of
  // their fronts, so the room's drawing behind them shows.
  building* b = place(500, 1);
  building* l = place(500, 4, 1);
  step();
  EXPECT_TRUE(rt::instance_point_in_mask(*b, b->x + 72, b->y - 85));
  EXPECT_TRUE(rt::instance_point_in_mask(*l, l->x, l->y - 88));
  const auto solid = [](const char* name, double dx, double dy) {
    const int s = rt::sprite_id(name);
    return rt::sprite_mask_at(s, 0, static_cast<int>(rt::sprite_get_xoffset(s) + dx),
                              static_cast<int>(rt::sprite_get_yoffset(s) + dy));
  };
  EXPECT_FALSE(solid("spr_habitat", 0, -90));
  EXPECT_FALSE(solid("spr_habitat_launch", 0, -88));
  EXPECT_TRUE(solid("spr_habitat", -100, -60));
}

TEST_F(Building, PadLightsWithinTheBandAtAnyHeight) {
  building* b = place(500, 1);
  struct Case {
    double ax, ay;
    double lit;
  } cases[] = {{353, 300, 0}, {354, 300, 1}, {645, 300, 1}, {646, 300, 0}, {500, 40, 1}};
  for (const Case& c : cases) {
    hover(c.ax, 1, c.ay);
    EXPECT_EQ(b->door_pad_active, c.lit) << "astronaut at " << c.ax << ", " << c.ay;
  }
  // The start habitat of a descent never lights; neither does a building without a number.
  building* shut = place(500, 1);
  shut->door_allow_open = 0;
  building* unnumbered = place(500, 0);
  hover(500, 3);
  EXPECT_EQ(shut->door_pad_active, 0);
  EXPECT_EQ(shut->door_pad_reached, 0);
  EXPECT_EQ(unnumbered->door_pad_active, 0);
}

TEST_F(Building, FirstReachUnlocksTheZoneSavesItAndTellsAnalyticsOnce) {
  prof().planet_zone_lock[1][1] = 1;
  building* b = place(500, 1);
  hover(200, 2);
  EXPECT_EQ(b->door_pad_reached, 0);
  EXPECT_EQ(gm().habitats_reached, 0);

  hover(480);  // flying past it is enough
  EXPECT_EQ(b->door_pad_reached, 1);
  EXPECT_EQ(gm().habitats_reached, 1);
  EXPECT_EQ(global.land_zone, 2);
  EXPECT_EQ(prof().planet_zone_lock[1][1], 0);
  EXPECT_EQ(saved("progression", "planet_zone_lock_1_1"), 0);
  EXPECT_EQ(rt::instance_number<habitat_unlocked>(), 1);
  EXPECT_EQ(events(), std::vector<std::string>{"Habitat Reached: 1-1"});
  EXPECT_TRUE(started(41));

  hover(100, 5);
  hover(480, 5);  // back at the pad: counted once
  EXPECT_EQ(gm().habitats_reached, 1);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(Building, ReachingAnUnlockedZoneMovesTheLandingZoneOnly) {
  global.game_planet = 2;
  gm().habitats_reached = 1;
  prof().planet_zone_lock[2][2] = 0;
  place(500, 2);
  hover(500);
  EXPECT_EQ(global.land_zone, 3);
  EXPECT_EQ(events(), std::vector<std::string>{"Habitat Reached: 2-2"});
  EXPECT_EQ(rt::instance_number<habitat_unlocked>(), 0);
  EXPECT_EQ(saved("progression", "planet_zone_lock_2_2", -1), -1);
}

TEST_F(Building, TheLaunchBuildingCountsAtMostToThree) {
  gm().habitats_reached = 3;
  place(500, 4, 1);
  hover(500);
  EXPECT_EQ(gm().habitats_reached, 3);
  EXPECT_EQ(global.land_zone, 4);
  EXPECT_EQ(events(), std::vector<std::string>{"Habitat Reached: 1-3"});
}

TEST_F(Building, EnteringWaitsInsideAndOpensTheWindowAFrameLater) {
  building* b = place(600, 1);
  hover(600);
  press_interact();
  EXPECT_EQ(gm().status_gameplay, 3);
  EXPECT_EQ(gm().building_inside_id, 1);
  EXPECT_EQ(gm().hud_top_y, 0);
  EXPECT_FALSE(astro()->visible);
  EXPECT_TRUE(started(18));
  EXPECT_EQ(b->alarm[2], 1);
  EXPECT_EQ(gm().world_jump_dist, 0);  // right of the centre: no jump
  EXPECT_TRUE(rt::audio_is_paused(gm().air_sound) || !rt::audio_is_playing(gm().air_sound));
  const double x_before = b->x;
  step(30);
  EXPECT_EQ(gm().status_gameplay, 3);  // the run waits: no scroll, no air drain
  EXPECT_EQ(b->x, x_before);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_EQ(b->door_pad_active, 0);  // unlit while he is inside
}

// With the services window in the game: in through the door, the window opens a frame later,
// and leaving puts the run back to status 2 with the hatch closing behind the hero.
TEST_F(Building, InAndOutThroughTheServicesWindow) {
  const rt::ObjectKind* window_kind = rt::object_kind("window");
  if (!window_kind || !rt::script_function("habitat_exit")) GTEST_SKIP() << "no services window";
  building* b = place(600, 1);
  hover(600);
  press_interact();
  EXPECT_EQ(rt::instance_number_kind(window_kind->type), 0);
  step();
  EXPECT_EQ(rt::instance_number_kind(window_kind->type), 1);
  (*rt::script_function("habitat_exit"))({});
  EXPECT_EQ(gm().status_gameplay, 2);
  EXPECT_EQ(gm().building_inside_id, 0);
  ASSERT_NE(astro(), nullptr);
  EXPECT_EQ(b->depth, astro()->depth - 1);  // he shows behind the front at first
  EXPECT_EQ(b->ceiling_y, b->ceiling_y_base + 52);
  step(31);
  EXPECT_EQ(b->ceiling_y, b->ceiling_y_base);
  step(29);
  EXPECT_EQ(b->depth, 0);
}

TEST_F(Building, OnlyAClickOnThePadEnters) {
  building* b = place(600, 1);
  hover(600);
  auto click_at = [this](double gx, double gy) {
    rt::input_feed::mouse_move_gui(gx, gy);
    rt::input_feed::mouse_button(0, rt::mb_left, true);
    hover(600);
    rt::input_feed::mouse_button(0, rt::mb_left, false);
    hover(600);
  };
  click_at(b->x - 100, b->y - 100);  // on the front, off the pad
  EXPECT_EQ(gm().status_gameplay, 2);
  click_at(b->x + 70, b->y - 90);  // on the pad
  EXPECT_EQ(gm().status_gameplay, 3);
}

TEST_F(Building, GamepadFaceButtonEntersAnywhereWhileLit) {
  place(600, 1);
  hover(600);
  global.gamepad_active = 1;
  rt::input_feed::pad_connect(0, true);
  rt::input_feed::pad_button(0, rt::gp_face1, true);
  hover(600);
  rt::input_feed::pad_button(0, rt::gp_face1, false);
  EXPECT_EQ(gm().status_gameplay, 3);
}

TEST_F(Building, EnteringLeftOfTheCentreCentresTheHabitat) {
  building* b = place(200, 1);
  hover(200);
  press_interact();
  EXPECT_EQ(gm().world_jump_dist, global.gui_w / 2 - 200);
  step();
  EXPECT_EQ(b->x, global.gui_w / 2);
}

struct UnlockCase {
  double id, lock2, lock3;
  double unlocked;  // the planet that opens, 0 for none
};

TEST_F(Building, PlanetUnlocksByTheHabitatNumberAlone) {
  const UnlockCase cases[] = {
      {1, 1, 1, 2}, {2, 1, 1, 3}, {2, 0, 1, 3}, {1, 0, 1, 0}, {2, 0, 0, 0}, {3, 1, 1, 0}};
  for (const UnlockCase& c : cases) {
    restart_room();
    start_run();
    prof().tutorial_habitat = 1;
    prof().game_diff_lock[2] = c.lock2;
    prof().game_diff_lock[3] = c.lock3;
    building* b = place(600, c.id);
    hover(600);
    press_interact();
    const std::string at = "habitat " + std::to_string(int(c.id));
    EXPECT_EQ(gm().new_star, c.unlocked != 0 ? 1 : 0) << at;
    EXPECT_EQ(global.game_diff_unlock, c.unlocked) << at;
    EXPECT_EQ(rt::instance_number<planet_complete>(), c.unlocked != 0 ? 1 : 0) << at;
    EXPECT_EQ(b->alarm[2], c.unlocked != 0 ? 301 : 1) << at;
    if (c.unlocked != 0) {
      const int p = static_cast<int>(c.unlocked);
      EXPECT_EQ(prof().game_diff_lock[p], 0) << at;
      EXPECT_EQ(prof().planet_new[p], 1) << at;
      EXPECT_EQ(saved("settings", "game_diff_lock_" + std::to_string(p)), 0) << at;
      EXPECT_EQ(saved("progression", "planet_new_" + std::to_string(p)), 1) << at;
    }
  }
}

TEST_F(Building, PlanetSplashFadesTheZoneSplashAndEndsAfterItsHold) {
  prof().planet_zone_lock[1][1] = 1;
  prof().game_diff_lock[2] = 1;
  building* b = place(600, 1);
  hover(600, 20);  // the zone splash has come in and holds
  rt::Handle<habitat_unlocked> z = b->hab_unlocked_splash;
  ASSERT_TRUE(z);
  EXPECT_EQ(z->word_alpha, 1);
  press_interact();
  ASSERT_TRUE(z);
  EXPECT_EQ(z->outro, 1);  // fading out at once, without its hold
  EXPECT_LT(z->word_alpha, 1);
  planet_complete* pc = rt::find<planet_complete>();
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(pc->anim_type, 1);
  step(16);
  EXPECT_LT(pc->planet_alpha, 1);
  step();
  EXPECT_EQ(pc->planet_alpha, 1);  // a fade-in of 17 frames
  EXPECT_EQ(rt::instance_number<habitat_unlocked>(), 0);
  step(13);
  EXPECT_EQ(pc->title_x[0], global.gui_w / 2);  // the titles meet in the middle
  EXPECT_EQ(pc->title_x[1], global.gui_w / 2);
  step(240 + 24 + 3);
  EXPECT_EQ(rt::instance_number<planet_complete>(), 0);
}

TEST_F(Building, HabitatTutorialComesFirst) {
  prof().tutorial_habitat = 0;
  building* b = place(600, 1);
  hover(600);
  EXPECT_GT(b->tri_anim_count, 0);  // the arrows pulse around the lit pad
  press_interact();
  step();
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(dialogs()[0].group, 5);
  EXPECT_EQ(dialogs()[0].wait, 120);
  EXPECT_EQ(b->alarm[2], -1);  // the dialog's closing action sets it again
  EXPECT_EQ(prof().tutorial_habitat, 0);  // seen only once its last line is dismissed
}

TEST_F(Building, HatchClosesBehindTheHeroAndTheDoorShutsAfterASecond) {
  building* b = place(600, 1);
  step();
  // What leaving the habitat sets on every building.
  b->depth = -1;
  b->alarm[3] = 60;
  b->ceiling_y = b->ceiling_y_base + 52;
  b->door_close_count = 0;
  step(19);
  EXPECT_EQ(b->ceiling_y, b->ceiling_y_base + 52);
  step();
  EXPECT_EQ(b->ceiling_y, b->ceiling_y_base + 47);
  step(10);
  EXPECT_EQ(b->ceiling_y, b->ceiling_y_base);
  step(29);
  EXPECT_EQ(b->depth, -1);
  step();
  EXPECT_EQ(b->depth, 0);
  EXPECT_TRUE(started(18));
}

TEST_F(Building, LaunchOpensTheRoofRaisesTheShuttleAndEndsTheRunEscaped) {
  building* b = place(480, 4, 1);
  hover(480);
  EXPECT_EQ(b->door_pad_x1, b->x - 34);  // the launch pad is the pad
  EXPECT_EQ(b->door_pad_y2, b->y - 54);
  press_interact();
  EXPECT_EQ(gm().status_gameplay, 3);
  step();
  EXPECT_EQ(b->launch_step, 1);
  EXPECT_TRUE(started(16));
  step(48);  // the roof opens over 50 frames, the door-opened one included
  EXPECT_EQ(b->launch_step, 1);
  step();
  EXPECT_EQ(b->launch_step, 2);
  EXPECT_EQ(b->ceiling_y, b->ceiling_y_base + 50);
  EXPECT_EQ(rt::find<cutscene_01>()->camera_shake, 1);
  EXPECT_EQ(rt::find<cutscene_01>()->camera_shake_quot, 2);
  EXPECT_TRUE(started(19));
  step(100);
  EXPECT_EQ(b->launch_step, 2);
  EXPECT_EQ(gm().status_gameplay, 3);
  step();  // the 101st frame of the rise: at the top
  EXPECT_EQ(b->launch_capsule_y, b->launch_capsule_y_base - 470);
  EXPECT_EQ(b->launch_step, 3);
  step();
  EXPECT_EQ(b->launch_step, 4);
  EXPECT_EQ(gm().status_gameplay, 5);
  EXPECT_EQ(gm().status_escape, 2);
  EXPECT_EQ(gm().game_over_done, 1);
  EXPECT_GT(gm().end_bonus_alive, -1);
  EXPECT_EQ(rt::find<cutscene_01>()->camera_shake, 0);
  // The closing tune plays under the points screen at the effects volume, fading out over 30 s.
  auto closing_gain = [] {
    for (const auto& v : rt::audio_voices())
      if (v.sound == rt::sound_number(7) && v.loop) return v.gain;
    return -1.0;
  };
  EXPECT_NEAR(closing_gain(), prof().volume_sound, 0.01);
  step(120);
  EXPECT_NEAR(closing_gain(), prof().volume_sound * 28 / 30, 0.01);
  EXPECT_NE(rt::find<building>(), nullptr);  // it stays where it is
}

TEST_F(Building, LaunchTutorialComesFirst) {
  prof().tutorial_win = 0;
  building* b = place(480, 4, 1);
  hover(480);
  press_interact();
  step();
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(dialogs()[0].group, 8);
  EXPECT_EQ(b->launch_step, 0);
  prof().tutorial_win = 1;  // the dialog's closing action
  b->alarm[2] = 60;
  step(60);
  EXPECT_EQ(b->launch_step, 1);
}

TEST_F(Building, GoesPastTheRightEdgeAndItsSplashWithIt) {
  prof().planet_zone_lock[1][1] = 1;
  building* b = place(500, 1);
  hover(500);
  ASSERT_EQ(rt::instance_number<habitat_unlocked>(), 1);
  const double edge = gm().gui_w + 400;
  b->build_origin_x += edge - b->x;  // right at the limit: stays
  step();
  EXPECT_EQ(rt::instance_number<building>(), 1);
  b->build_origin_x += 1;
  step();
  EXPECT_EQ(rt::instance_number<building>(), 0);
  step();
  EXPECT_EQ(rt::instance_number<habitat_unlocked>(), 0);
}

TEST_F(Building, PassingAHabitatAdvancesTheTarget) {
  const int n = gm().target_count;
  gm().target_pos[n] = 0;  // the current target is reached: no metres left
  const double before = 0;
  place(700, 1);
  hover(600);
  EXPECT_EQ(gm().target_count, n + 1);
  EXPECT_EQ(gm().target_pos[n + 1],
            before + 350 + 960 * gm().bal_block_room_habitat_lvl[std::min(n + 1, 3)]);
}

}  // namespace
}  // namespace game

// The run controller: its creation by landing zone and planet, and its frame loop (scroll,
// camera, gravity and floor, schedules, air, multiplier, HUD slide, metres, shield, play time),
// alarms and keys.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/tutorial.h"
#include "frame/fade_ctrl.h"
#include "tests/run/course_fixture.h"

namespace runtest {
namespace {

using game::global;

std::vector<game::SpawnRequest> made(const std::string& kind) {
  return game::spawn_seam::requests_of(kind);
}

// ---- creation -------------------------------------------------------------------------------

TEST(RunControllerCreate, ByLandingZone) {
  struct Case {
    int zone, rooms, level, habitats, reduce, metres;
  };
  const Case cases[] = {{1, 34, 1, 0, 0, 53}, {2, 29, 2, 1, 5, 92}, {3, 20, 3, 2, 14, 101},
                        {4, 10, 3, 3, 24, 101}};
  for (const Case& c : cases) {
    SCOPED_TRACE("zone " + std::to_string(c.zone));
    CourseRun run;
    run.start(1, c.zone, 1, /*run=*/false);
    game_main* gm = run.gm();
    EXPECT_EQ(gm->status_gameplay, 0);
    EXPECT_EQ(gm->status_escape, 0);
    EXPECT_EQ(gm->building_inside_id, 1);
    EXPECT_EQ(gm->block_room_count, c.rooms);
    EXPECT_EQ(gm->bal_block_rooms, 34);
    EXPECT_EQ(gm->block_level, c.level);
    EXPECT_EQ(gm->habitats_reached, c.habitats);
    EXPECT_EQ(gm->bal_gem_block_reduce_count, c.reduce);
    EXPECT_EQ(gm->target_distance, c.metres);
    EXPECT_EQ(gm->floor_pos, 486);
    EXPECT_EQ(gm->multiplier_value, 1);
    EXPECT_EQ(gm->hud_top_y, -45);
    EXPECT_EQ(gm->lava_backround_color, rt::make_color_rgb(157, 118, 111));
    EXPECT_EQ(gm->satellite_chance_border, 3);
    ASSERT_EQ(made("capsule").size(), 1u);
    EXPECT_EQ(made("capsule")[0].x, 960 - 233);
    EXPECT_EQ(made("capsule")[0].y, -50);
    EXPECT_EQ(made("building").size(), c.zone > 1 ? 1u : 0u);
    EXPECT_TRUE(made("planet_menu").empty());  // the first arrival: the capsule opens by itself
    // The run starts in the capsule's hand-over, and the first room is built then.
    run.hand_over();
    EXPECT_EQ(gm->block_room_count, c.rooms - 1);
    EXPECT_EQ(gm->game_first_block, 1);
    EXPECT_EQ(gm->block_border_x, -960);
  }
}

TEST(RunControllerCreate, PlanetLookWeatherAndScenery) {
  struct Case {
    int planet, sun, near_layer, far_layer;
    int sky, floor;
  };
  const Case cases[] = {
      {1, 1, 3, 2, rt::make_color_rgb(216, 194, 220), rt::make_color_rgb(255, 255, 255)},
      {2, 4, 6, 5, rt::make_color_rgb(101, 137, 167), rt::make_color_rgb(2, 35, 55)},
      {3, 7, 9, 8, rt::make_color_rgb(135, 186, 223), rt::make_color_rgb(187, 217, 246)}};
  for (const Case& c : cases) {
    SCOPED_TRACE("planet " + std::to_string(c.planet));
    CourseRun run;
    run.start(c.planet, 1, 2, false);
    EXPECT_EQ(rt::room_background_color(), c.sky);
    EXPECT_EQ(run.gm()->floor_color, c.floor);
    EXPECT_EQ(rt::background(1).sprite, rt::sprite_id("background_" + std::to_string(c.sun)));
    EXPECT_EQ(rt::background(2).sprite, rt::sprite_id("background_" + std::to_string(c.near_layer)));
    EXPECT_EQ(rt::background(3).sprite, rt::sprite_id("background_" + std::to_string(c.far_layer)));
    EXPECT_DOUBLE_EQ(rt::background(1).alpha, 0.6);
    EXPECT_DOUBLE_EQ(rt::background(0).alpha, 0.25);
    EXPECT_EQ(made("rain").size(), c.planet == 2 ? 1u : 0u);
    EXPECT_EQ(made("snow_emitter").size(), c.planet == 3 ? 1u : 0u);
    if (c.planet == 2) { EXPECT_EQ(made("rain")[0].x, 416); }
    EXPECT_EQ(made("enviro_item").empty(), c.planet != 1);
  }
}

// The first screen of planet 1: the far item, perhaps a tree, grass every 190 px and rocks
// every 380 px, and at most one big rock however the draws fall.
TEST(RunControllerCreate, FirstScreenScenery) {
  int trees = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    CourseRun run;
    run.start(1, 1, seed * 31, false);
    int far = 0, tree = 0, grass = 0, big = 0, small = 0;
    for (const auto& r : made("enviro_item")) {
      const int t = static_cast<int>(r.field("item_type"));
      if (t == 7) {
        ++far;
        EXPECT_EQ(r.x, 755);
        EXPECT_EQ(r.y, 202);
      }
      if (t == 1) {
        ++tree;
        EXPECT_EQ(r.y, 468);
        EXPECT_GE(r.x, 380);
        EXPECT_LE(r.x, 480);
      }
      if (t == 5 || t == 6) {
        ++grass;
        EXPECT_GE(r.y, 480);
        EXPECT_LE(r.y, 510);
      }
      if (t == 2) ++big;
      if (t == 3 || t == 4) ++small;
      if (t >= 2 && t <= 4) {
        EXPECT_GE(r.y, 510);
        EXPECT_LE(r.y, 520);
      }
    }
    EXPECT_EQ(far, 1);
    EXPECT_LE(tree, 1);
    EXPECT_EQ(grass, 6);  // x = 960, 770, ... -180 < -100 stops: 960..10 is six places
    EXPECT_LE(big, 1);
    EXPECT_LE(big + small, 2);  // at x = 480 and 100 (-280 stops)
    EXPECT_EQ(run.gm()->enviro_rock_active, big);
    trees += tree;
  }
  EXPECT_GT(trees, 0);
  EXPECT_LT(trees, 40);
}

TEST(RunControllerCreate, QuotaMetGoesToTheSpaceRoomAtOnce) {
  CourseRun run;
  run.g.seed(1);
  game::tutorial_switch(0);  // a player past the tutorial
  run.g.start_room("room_planet");
  run.g.step(1);
  global.game_quota_mined = global.game_quota;
  global.game_progression_step = 3;
  rt::room_restart();
  run.g.step(1);  // the planet room starts again and asks for the space room
  run.g.step(1);
  EXPECT_EQ(rt::room_name(), "room_space");
  EXPECT_EQ(global.game_progression_step, 6);
  EXPECT_NE(run.g.file().find("game_progression_step=6"), std::string::npos) << run.g.file();
}

TEST(RunControllerCreate, HubMenuAfterTheFirstLanding) {
  CourseRun run;
  run.start(1, 1, 1, false, [] { global.planet_landed = 1; });
  EXPECT_EQ(made("planet_menu").size(), 1u);
}

// ---- the frame loop -------------------------------------------------------------------------

class RunLoop : public ::testing::Test {
 protected:
  void SetUp() override { run.start(planet(), 1, 9); }
  virtual int planet() const { return 1; }
  game_main& gm() { return *run.gm(); }
  game::astronaut& a() { return *run.astro(); }
  // One frame with the astronaut placed and moving as given (vert_speed 7 holds him level).
  void frame(double x, double y, double horz, double vert = 7) {
    a().x = x;
    a().y = y;
    a().y_prev = y;
    a().horz_speed = horz;
    a().vert_speed = vert;
    run.g.step(1);
  }
  CourseRun run;
};

TEST_F(RunLoop, ForwardFlightScrollsTheWorldAtOrLeftOfTheCentre) {
  struct Case {
    double x, v;
    double want_x, want_scroll;
    int moving;
  };
  const Case cases[] = {
      {400, 3, 400, 3, 1},    // the world moves, he stays
      {480, 3, 480, 3, 1},    // at the centre too
      {600, 3, 597, 0, 0},    // right of the centre he flies to the middle first
      {400, -2, 402, 0, 0},   // backward: he moves right
      {930, -10, 935, 0, 0},  // the right edge stops him
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + " v " + std::to_string(c.v));
    const double dt = gm().distance_traveled, wc = gm().world_center, border = gm().block_border_x;
    frame(c.x, 300, c.v);
    EXPECT_DOUBLE_EQ(a().x, c.want_x);
    EXPECT_DOUBLE_EQ(gm().distance_traveled - dt, c.want_scroll);
    EXPECT_DOUBLE_EQ(gm().world_center - wc, c.want_scroll);
    EXPECT_DOUBLE_EQ(gm().block_border_x - border, c.want_scroll);
    EXPECT_EQ(gm().world_moving, c.moving);
  }
  // A stop at an edge zeroes the frame's speed.
  EXPECT_EQ(global.horz_speed_rounded, 0);
}

TEST_F(RunLoop, GravityFloorAndCeiling) {
  frame(400, 200, 2, 2);  // falls by 7 - 2
  EXPECT_EQ(a().y, 205);
  frame(400, 484, 2, 0);  // lands: y held at the floor, standing, speed gone on planet 1
  EXPECT_EQ(a().y, 486);
  EXPECT_EQ(a().image_index, 0);
  EXPECT_EQ(a().horz_speed, 0);
  frame(400, 50, 0, 12);  // the ceiling
  EXPECT_EQ(a().y, 45);
  a().storm_trapped = 1;  // a storm moves him itself
  frame(400, 200, 0, 0);
  EXPECT_EQ(a().y, 200);
}

class RunLoopIce : public RunLoop {
  int planet() const override { return 3; }
};

TEST_F(RunLoopIce, OnIceHeKeepsSliding) {
  frame(400, 484, 2, 0);
  EXPECT_DOUBLE_EQ(a().horz_speed, 1.995);
  frame(400, 484, -2, 0);
  EXPECT_DOUBLE_EQ(a().horz_speed, -1.995);
  for (int k = 0; k < 30; ++k) frame(400, 486, 0.5, 0);  // between -1 and 1 it never ends
  EXPECT_DOUBLE_EQ(a().horz_speed, 0.5);
}

TEST_F(RunLoop, CameraRisesWithHimAtMost50AndComesBackAsHeFalls) {
  frame(400, 140, 0);
  EXPECT_EQ(rt::view().y, -10);
  frame(400, 60, 0);
  EXPECT_EQ(rt::view().y, -50);  // never above -50 although the ceiling is at 45
  frame(400, 200, 0);            // between the bounds it stays
  EXPECT_EQ(rt::view().y, -50);
  // Falling below the middle brings it down by his fall, never below 0.
  a().y_prev = 280;
  a().y = 300;
  a().vert_speed = 7;
  run.g.step(1);
  EXPECT_EQ(rt::view().y, -30);
  a().y_prev = 300;
  a().y = 380;
  run.g.step(1);
  EXPECT_EQ(rt::view().y, 0);
}

TEST_F(RunLoop, AirDrainsAndAnEmptyTankIsAHitFrame) {
  const double air = gm().air_avail;
  frame(400, 300, 0);
  EXPECT_DOUBLE_EQ(gm().air_avail, air - 0.0275);
  gm().air_avail = 0.01;
  const int counter = gm().health_counter;
  frame(400, 300, 0);
  EXPECT_EQ(gm().air_avail, 0);
  EXPECT_EQ(gm().health_counter, counter - 1);  // the hit rules took the frame
}

TEST_F(RunLoop, MultiplierMetresShieldAndPlayTime) {
  gm().multiplier_precount = 12;
  gm().distance_traveled = 5279;
  global.perk_shield = 1;
  gm().perk_shield_life = 0;
  gm().perk_shield_off_count = 0;
  const double played = gm().game_playtime;
  frame(600, 300, 0);
  EXPECT_EQ(gm().multiplier_value, 3);
  EXPECT_EQ(gm().meters_traveled, 52);
  EXPECT_EQ(gm().target_distance, 1);  // 1 px ahead is a whole metre
  for (int k = 0; k < 148; ++k) frame(600, 300, 0);
  EXPECT_EQ(gm().perk_shield_life, 0);
  frame(600, 300, 0);
  EXPECT_EQ(gm().perk_shield_off_count, 150);
  EXPECT_EQ(gm().perk_shield_life, 50);
  // The clock difference from the controller's last frame: 149 intervals in 150 frames.
  EXPECT_NEAR(gm().game_playtime - played, 149 * 1000.0 / 60, 1e-6);
}

TEST_F(RunLoop, TheHudSlidesInThenFollowsTheView) {
  int frames = 0;
  while (!gm().hud_locked && frames < 100) frame(400, 300, 0), ++frames;
  EXPECT_EQ(frames, 14);  // -45 + 13 x 3.5 = 0.5: the fourteenth frame locks it
  frame(400, 100, 0);     // the camera rises; the locked HUD goes with it
  EXPECT_EQ(gm().hud_top_y, rt::view().y);
  gm().status_gameplay = 5;
  rt::view().y = 0;  // as the astronaut's death brings it back
  for (int k = 0; k < 40; ++k) run.g.step(1);
  EXPECT_EQ(gm().hud_top_y, -45);
}

TEST_F(RunLoop, StormsWaitLongerWhileMoreRoomsRemain) {
  // Planet 1 from its start: no storm during the first five rooms of the course.
  frame(400, 300, 0);
  EXPECT_EQ(gm().storm_active, 0);
  gm().block_room_count = 29;
  frame(400, 300, 0);
  EXPECT_EQ(gm().storm_active, 1);
  const int m = 9 + 29 / 3;
  EXPECT_GE(gm().alarm[6], m * 60 - 1);
  EXPECT_LE(gm().alarm[6], (m + 3) * 60);
  // Outside status 2 the flag drops, the pending alarm stays and still brings the storm.
  gm().status_gameplay = 3;
  run.g.step(1);
  EXPECT_EQ(gm().storm_active, 0);
  EXPECT_GT(gm().alarm[6], 0);
  gm().alarm[6] = 1;
  run.g.step(1);
  const auto storms = made("swarm_storm");
  ASSERT_EQ(storms.size(), 1u);
  EXPECT_EQ(storms[0].x, -650);
  EXPECT_GE(storms[0].y, 88);
  EXPECT_LE(storms[0].y, 412);
}

class RunLoopRain : public RunLoop {
  int planet() const override { return 2; }
};

// On planets 2 and 3 storms come from the start of the course.
TEST_F(RunLoopRain, StormWaitByRoomsLeft) {
  for (int left : {33, 20, 10, 9, 1}) {
    gm().storm_active = 0;
    gm().block_room_count = left;
    frame(400, 300, 0);
    const int m = 9 + (left > 9 ? left / 3 : 0);
    EXPECT_GE(gm().alarm[6], m * 60 - 1) << left;
    EXPECT_LE(gm().alarm[6], (m + 3) * 60) << left;
  }
}

TEST_F(RunLoop, AnEnemyComesOnlyOnTheExactRoomCount) {
  struct Case {
    int habitats, count;
    bool due;
  };
  const Case cases[] = {{0, 2, true},  {0, 1, false}, {0, 3, false}, {1, 3, true},
                        {1, 2, false}, {2, 2, true},  {3, 2, true},  {3, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("habitats " + std::to_string(c.habitats) + " count " + std::to_string(c.count));
    gm().enemy_active = 0;
    gm().alarm[9] = -1;
    gm().habitats_reached = c.habitats;
    gm().enemies_block_count = c.count;
    frame(600, 300, 0);
    EXPECT_EQ(gm().enemy_active, c.due ? 1 : 0);
    EXPECT_EQ(gm().enemies_block_count, c.due ? 0 : c.count);
    if (c.due) {
      EXPECT_GE(gm().alarm[9], 6 * 60 - 1);
      EXPECT_LE(gm().alarm[9], 10 * 60);
    }
  }
  gm().alarm[9] = 1;
  run.g.step(1);
  bool found = false;
  for (const auto& r : game::spawn_seam::requests())
    if (r.kind == "enemy_01" || r.kind == "enemy_04") {
      found = true;
      EXPECT_EQ(r.x, -100);
      EXPECT_EQ(r.y, 395);
    }
  EXPECT_TRUE(found);
}

// Landing at habitat 1 on planet 1 leaves 29 rooms or fewer: storms from the first frame.
TEST(RunControllerStorms, FromTheFirstFrameAfterADescent) {
  CourseRun run;
  run.start(1, 2, 6);
  run.fly_frame(0);
  EXPECT_EQ(run.gm()->storm_active, 1);
}

// The two loops start silent, are paused at full gain a second later, and in a browser a loop
// that stopped starts again.
TEST(RunControllerSound, LoopsPausedAtFullGainAndRestartedInABrowser) {
  CourseRun run;
  run.start(1, 1, 6, false);
  game_main* gm = run.gm();
  run.g.step(61);
  const double vol = rt::find<game::settings>()->volume_sound;
  bool air = false, geiger = false;
  for (const rt::VoiceState& v : rt::audio_voices()) {
    if (v.voice == gm->air_sound) air = v.paused && v.loop && std::fabs(v.gain - vol) < 1e-9;
    if (v.voice == gm->radiation_sound) geiger = v.paused && v.loop && std::fabs(v.gain - vol) < 1e-9;
  }
  EXPECT_TRUE(air);
  EXPECT_TRUE(geiger);
  run.hand_over();
  rt::set_os_browser(true);
  rt::audio_stop_sound(gm->air_sound);
  const rt::SoundRef old = gm->air_sound;
  run.fly_frame(0);
  EXPECT_NE(gm->air_sound, old);
  EXPECT_TRUE(rt::audio_is_playing(gm->air_sound) || rt::audio_is_paused(gm->air_sound));
  rt::set_os_browser(false);
}

// ---- keys -----------------------------------------------------------------------------------

TEST(RunControllerKeys, ByStatusAndWindow) {
  struct Case {
    const char* key;
    int status;
    int pop_window;
    int fade;  // the fade action requested, 0 none
  };
  const Case cases[] = {
      {"f6", 0, 0, 2},         {"f6", 2, 1, 2},         {"f6", 5, 0, 2},
      {"esc", 0, 0, 14},       {"esc", 0, 1, 0},        {"esc", 2, 0, 0},
      {"esc", 3, 0, 0},        {"backspace", 0, 0, 14}, {"backspace", 2, 0, 2},
      {"backspace", 2, 1, 0},  {"backspace", 3, 0, 0},  {"backspace", 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in status " + std::to_string(c.status) + " window " +
                 std::to_string(c.pop_window));
    CourseRun run;
    run.start(1, 1, 4, /*run=*/c.status != 0);
    run.gm()->status_gameplay = c.status;
    if (c.status == 3) run.gm()->building_inside_id = 1;
    rt::find<game::settings>()->pop_window_active = c.pop_window;
    game::fade_ctrl* fc = game::fade_controller();
    ASSERT_NE(fc, nullptr);
    fc->fade_action = 0;
    run.g.press(c.key);
    run.g.step(1);
    run.g.release(c.key);
    EXPECT_EQ(fc->fade_action, c.fade);
  }
}

TEST(RunControllerKeys, F5RestartsTheGameAndF10TogglesFullscreen) {
  CourseRun run;
  run.start(1, 1, 4);
  const bool full = rt::window_get_fullscreen();
  run.g.tap("f10");
  EXPECT_NE(rt::window_get_fullscreen(), full);
  rt::find<game::settings>()->pop_window_active = 1;
  run.g.tap("f10");
  EXPECT_NE(rt::window_get_fullscreen(), full);  // no toggle under a window
  run.g.press("f5");
  run.g.step(1);
  EXPECT_EQ(rt::room_current(), 0);  // the game starts again from its first room
}

}  // namespace
}  // namespace runtest

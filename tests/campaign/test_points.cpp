// The points screen after a run: when it shows, how its lines count up with the ding, the veil
// after a death, its three ways on and what blocks them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "campaign/planet_room_fixture.h"
#include "campaign/points_screen.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/game_main.h"

namespace game {
namespace {

struct Lines {
  double gems, gem_points, metres, habitats, speed, hearts, bonus;
  double total() const { return gem_points + metres + habitats + speed + hearts + bonus; }
};

class PointsScreen : public PlanetRoomTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_run(9));
  }

  points_screen& ps() { return *rt::find<points_screen>(); }
  game_main& gm() { return *rt::find<game_main>(); }
  settings& prof() { return *rt::find<settings>(); }

  // The run ends with these lines, as game_over leaves them (escape 2 a launch, 1 a death).
  void end_run(int escape, const Lines& l, int movement_pause = 0) {
    game_main& m = gm();
    m.end_parts_taken = l.gems;
    m.end_parts_taken_points = l.gem_points;
    m.end_meters_traveled_points = l.metres;
    m.end_habitats_reached_points = l.habitats;
    m.end_speed_points = l.speed;
    m.end_hearts_points = l.hearts;
    m.end_bonus_alive = l.bonus;
    m.end_points = l.total();
    m.movement_pause = movement_pause;
    m.status_escape = escape;
    m.status_gameplay = 5;
  }

  rt::VoiceState ding_voice() {
    for (const auto& v : rt::audio_voices())
      if (v.voice == static_cast<rt::SoundRef>(ps().ding_01_sound)) return v;
    return rt::VoiceState{-1, -1, 0, 0, true, false, 0};
  }
  bool ding_playing() { return ding_voice().voice >= 0 && !ding_voice().paused; }

  // Frames until the buttons answer after a launch.
  void to_interactive() {
    for (int i = 0; i < 60 && ps().click_valid != 1; ++i) g.step();
    ASSERT_EQ(ps().click_valid, 1);
  }
};

TEST_F(PointsScreen, IdleDuringTheRunWithItsDingReadyAndPaused) {
  g.step(30);
  EXPECT_EQ(ps().contents_alpha, 0);
  EXPECT_EQ(ps().visible_count, -1);
  EXPECT_EQ(g.count("points_bg"), 0);
  EXPECT_FALSE(g.drew_text(prof().lang_text_line[13][1]));
  const rt::VoiceState v = ding_voice();
  EXPECT_EQ(v.sound, rt::sound_id("sound_ding_01"));
  EXPECT_TRUE(v.paused);
  EXPECT_TRUE(v.loop);
  EXPECT_EQ(v.priority, 1);
}

// Lines of very different sizes each end within 2 s; the total is exact, alive bonus included.
TEST_F(PointsScreen, LaunchCountsEveryLineUpWithinTwoSecondsAndDingsMeanwhile) {
  const Lines l{45, 126, 10007, 300, 1, 300, 2683};
  end_run(2, l);
  g.step();  // contents 0.02: the reveal begins, nothing counts yet
  EXPECT_EQ(g.count("points_bg"), 1);
  EXPECT_EQ(ps().points_valid, 0);
  for (int i = 0; i < 60 && ps().points_valid != 1; ++i) g.step();
  ASSERT_EQ(ps().points_valid, 1);
  // First counting frame: the values are latched and each line took one step of ceil(max / 120).
  const double want[8] = {45, 126, 10007, 300, 1, 300, 2683, l.total()};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ps().visible_max[k], want[k]) << k;
  for (int k = 0; k < 7; ++k) EXPECT_EQ(ps().visible_points[k], std::ceil(want[k] / 120)) << k;
  EXPECT_TRUE(ding_playing());
  g.step(118);
  EXPECT_LT(ps().visible_points[7], l.total());
  EXPECT_TRUE(ding_playing());
  g.step(2);  // 120 counting frames
  for (int k = 0; k < 7; ++k) EXPECT_EQ(ps().visible_ready[k], 1) << k;
  EXPECT_EQ(ps().visible_points[7], gm().end_points);
  EXPECT_FALSE(ding_playing());
  EXPECT_TRUE(g.drew_text(prof().lang_text_line[13][8]));  // the alive line
  EXPECT_TRUE(g.drew_text("13,417"));                        // the total with separators
  EXPECT_TRUE(g.drew_text("10007"));                         // small lines: plain digits
  // The small lines are outlined in black: eight black copies, then the yellow value.
  std::vector<rt::DrawRecord> value;
  for (const auto& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Text && d.text == "10007") value.push_back(d);
  ASSERT_EQ(value.size(), 9u);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(value[k].color, rt::c_black) << k;
  EXPECT_EQ(value[8].color, ps().color_yellow);
}

TEST_F(PointsScreen, RunWithoutGemsShowsZerosWithoutDingOrGearSplash) {
  end_run(2, Lines{0, 0, 0, 0, 0, 0, 0});
  bool dinged = false;
  for (int i = 0; i < 150; ++i) {
    g.step();
    dinged = dinged || ding_playing();
  }
  EXPECT_FALSE(dinged);
  EXPECT_EQ(ps().visible_points[7], 0);
  EXPECT_EQ(ps().gear_unlock_active, 0);
  EXPECT_TRUE(g.drew_text("0"));
}

TEST_F(PointsScreen, GearSplashIsAskedForOnceWhenTheRunBroughtGems) {
  end_run(2, Lines{3, 8, 0, 0, 0, 0, 0});
  g.step(2);
  EXPECT_EQ(ps().gear_unlock_active, 1);
}

// After a death the screen waits for the death freeze, then the veil lifts over 50 frames.
TEST_F(PointsScreen, AfterADeathItShowsOnlyOnceMovementPauseIsOver) {
  end_run(1, Lines{10, 28, 100, 0, 50, 0, 0}, 1);
  g.step(40);
  EXPECT_EQ(ps().astronaut_bg_alpha, 1);
  EXPECT_EQ(ps().screen_valid, 0);
  EXPECT_EQ(ps().visible_count, -1);
  EXPECT_FALSE(ding_playing());
  EXPECT_EQ(ps().astronaut_sprite_set, 1);
  EXPECT_NE(global.death_sprite, 0);
  gm().movement_pause = 0;
  g.step(2);  // the veil starts to lift, and the screen is valid from the next frame's gates
  EXPECT_EQ(ps().screen_valid, 1);
  g.step(47);
  EXPECT_GT(ps().astronaut_bg_alpha, 0);
  EXPECT_EQ(ps().click_valid, 0);
  g.type("e");
  EXPECT_EQ(prof().pop_window_active, 0);  // the interact key waits for the veil
  g.step(2);
  EXPECT_EQ(ps().astronaut_bg_alpha, 0);
  EXPECT_EQ(ps().click_valid, 1);
  EXPECT_FALSE(g.drew_text(prof().lang_text_line[13][8]));  // no alive line after a death
}

// settings' sound_setvol(2) reaches the count-up loop by its field name.
TEST_F(PointsScreen, EffectsVolumeChangeReachesTheCountUpLoop) {
  end_run(2, Lines{45, 126, 5000, 0, 0, 0, 0});
  g.step(30);
  ASSERT_TRUE(ding_playing());
  prof().volume_sound = 0.3;
  g.call("sound_setvol", {rt::ScriptArg{false, 2, ""}});
  EXPECT_NEAR(ding_voice().gain, 0.3, 1e-9);
}

TEST_F(PointsScreen, BannerIsShownOnceWhenTheSlideInStarts) {
  end_run(2, Lines{1, 2, 0, 0, 0, 0, 0});
  g.step();
  EXPECT_EQ(ps().banner_shown, 0);  // the contents begin to fade in
  g.step();
  EXPECT_EQ(ps().banner_shown, 1);
  EXPECT_EQ(ps().tween_left_time, 1);
  EXPECT_NEAR(ps().tween_left_pos, -490 + 490 * (1 - std::pow(29.0 / 30, 2)), 1e-9);
  g.step(40);
  EXPECT_EQ(ps().tween_left_pos, 0);
  EXPECT_EQ(ps().tween_right_pos, 0);
  EXPECT_EQ(ps().wallet_x, 749);
}

// The three ways on, each a release inside the button's box at its resting place.
TEST_F(PointsScreen, ButtonsAnswerOnReleaseInsideTheirBoxes) {
  end_run(2, Lines{45, 126, 0, 0, 0, 300, 106});
  to_interactive();
  const double gh = global.gui_h;
  auto release_at = [&](double x, double y) {
    g.mouse_press(x, y);
    g.step();
    g.mouse_release(x, y);
    g.step();
  };
  // On the left edge (strict bounds) and beside the buttons: nothing.
  release_at(652, gh - 334 + 30);
  release_at(600, gh - 300);
  EXPECT_FALSE(g.played("sound_button_press"));
  EXPECT_EQ(prof().pop_window_active, 0);
  // Planets: the star field and planet selection, over the screen.
  release_at(652 + 90, gh - 334 + 38);
  EXPECT_EQ(g.count("planet_select"), 1);
  EXPECT_EQ(g.count("star_emitter"), 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  g.tap("esc");
  EXPECT_EQ(g.count("planet_select"), 0);
  EXPECT_EQ(prof().pop_window_active, 0);
  // The workshop, over the screen.
  release_at(652 + 90, gh - 256 + 40);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(g.count("workshop"), 1);
  EXPECT_EQ(prof().pop_window_active, 1);
}

// The new launch opens the landing-zone choice; with no habitat reached on the planet it confirms
// the start at once, and the planet room restarts into the hub menu.
TEST_F(PointsScreen, LaunchButtonRestartsThePlanetRoomIntoTheHubMenu) {
  end_run(2, Lines{45, 126, 0, 0, 0, 300, 106});
  to_interactive();
  g.mouse_press(700, global.gui_h - 100);
  g.step();
  g.mouse_release(700, global.gui_h - 100);
  g.step();
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(prof().pop_window_active, 1);
  EXPECT_EQ(g.count("landzone_select"), 1);
  g.step();
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 16);
  EXPECT_EQ(global.planet_landed, 1);
  EXPECT_EQ(global.land_zone, 1);
  g.step(30);
  EXPECT_EQ(g.count("planet_menu"), 1);
  EXPECT_EQ(g.num("game_main.status_gameplay"), 0);
}

TEST_F(PointsScreen, InteractKeyActsAsLaunchButNotWhileAPopUpIsOpen) {
  end_run(2, Lines{45, 126, 0, 0, 0, 300, 106});
  to_interactive();
  prof().pop_window_active = 1;  // a window of the screen is open
  g.type("e");
  g.mouse_press(700, global.gui_h - 100);
  g.step();
  g.mouse_release(700, global.gui_h - 100);
  g.step();
  EXPECT_EQ(g.num("fade_ctrl.fade_active"), 0);
  prof().pop_window_active = 0;
  g.type("e");
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(g.count("landzone_select"), 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  g.step();
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 16);
}

TEST_F(PointsScreen, PadFaceButtonOneActsAsLaunch) {
  end_run(2, Lines{45, 126, 0, 0, 0, 300, 106});
  to_interactive();
  g.pad_connect();
  global.gamepad_active = 1;
  g.pad_press(11);
  g.step();
  g.pad_release(11);
  EXPECT_EQ(g.count("landzone_select"), 1);
  g.step();
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 16);
}

}  // namespace
}  // namespace game

// The difficulty: game_difficulty_set at every run start (saved, with the sunset time), and the
// dormant "Select a Difficulty" screen that the run controller's timer 4 opens with the tutorial
// off: its reveal, its locked cards, digits on their release, and what blocks a choice.
#include <gtest/gtest.h>

#include <string>

#include "campaign/difficulty_select.h"
#include "campaign/planet_room_fixture.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/game_main.h"
#include "run/run_start.h"

namespace game {
namespace {

class Difficulty : public PlanetRoomTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_run(6));
    return_visit();  // the hub menu, no run yet
    ASSERT_EQ(gm().status_gameplay, 0);
  }
  game_main& gm() { return *rt::find<game_main>(); }
  settings& prof() { return *rt::find<settings>(); }
  difficulty_select* screen() { return rt::find<difficulty_select>(); }
  // The run controller's timer 4 with the tutorial on or off.
  void fire_timer_4(double tutorial) {
    prof().tutorial_mode = tutorial;
    gm().alarm[4] = 1;
    g.step();
  }
};

TEST_F(Difficulty, EveryRunStartSavesItWithTheSunsetTime) {
  gm().bal_block_rooms = 34;
  game_difficulty_set(2);
  EXPECT_EQ(gm().game_difficulty, 2);
  EXPECT_EQ(gm().bal_sunset_time_len, 20000 * 34);
  EXPECT_NE(g.file().find("game_difficulty=2"), std::string::npos);
}

TEST_F(Difficulty, OnlyTimerFourWithTheTutorialOffOpensTheScreen) {
  fire_timer_4(1);
  EXPECT_EQ(screen(), nullptr);
  fire_timer_4(0);
  ASSERT_NE(screen(), nullptr);
  // The reveal: backdrop, title and the three cards switch on a frame apart and fade in.
  EXPECT_EQ(screen()->active_back, 1);
  EXPECT_EQ(screen()->active_title, 0);
  g.step(3);
  EXPECT_EQ(screen()->active_btn[2], 1);
  EXPECT_EQ(screen()->active_btn[3], 0);
  g.step();
  EXPECT_EQ(screen()->active_btn[3], 1);
  g.step(30);
  EXPECT_NEAR(screen()->alpha_back, 0.4, 1e-9);
  EXPECT_NEAR(screen()->alpha_title, 1, 1e-9);
  EXPECT_NEAR(screen()->alpha_btn[3], 1, 1e-9);
  EXPECT_TRUE(g.drew_text("Select a Difficulty"));
}

// With planets 2 and 3 locked their cards show the lock, give no hint and take neither a click
// nor their digit; card 1 starts the run on the release of 1, not on its press.
TEST_F(Difficulty, LockedCardsIgnoreClicksAndDigitsWhichActOnTheirRelease) {
  fire_timer_4(0);
  g.step(10);
  EXPECT_EQ(screen()->btn_frame[2], 4);
  EXPECT_EQ(screen()->btn_frame[3], 5);
  EXPECT_EQ(g.sprites_drawn("spr_difficulty_lock"), 2);
  EXPECT_TRUE(g.drew_text("[ 1 ]"));
  EXPECT_FALSE(g.drew_text("[ 2 ]"));
  g.click(480, 250);
  g.tap("3");
  ASSERT_NE(screen(), nullptr);
  g.press("1");
  g.step();
  ASSERT_NE(screen(), nullptr);
  g.release("1");
  g.step();
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(gm().game_difficulty, 1);
  EXPECT_EQ(gm().status_gameplay, 2);
}

TEST_F(Difficulty, AnOpenCardByItsClickAndNothingWhileAPopUpIsOpen) {
  prof().game_diff_lock[3] = 0;
  fire_timer_4(0);
  g.step(10);
  EXPECT_EQ(screen()->btn_frame[3], 2);
  prof().pop_window_active = 1;
  g.click(700, 250);
  g.tap("3");
  ASSERT_NE(screen(), nullptr);
  prof().pop_window_active = 0;
  g.click(700, 250);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(gm().game_difficulty, 3);
  EXPECT_NE(g.file().find("game_difficulty=3"), std::string::npos);
}

TEST_F(Difficulty, HomeRestartsThePlanetRoom) {
  fire_timer_4(0);
  g.step(10);
  g.click(global.gui_w / 2 - 100, global.gui_h / 2 + 160);
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 2);
}

}  // namespace
}  // namespace game

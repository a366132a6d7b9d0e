// The space room's story scenes: the title with its language choice and prompt, the tunnel, the
// contract and its bar, the end of a contract (NEW GAME+) and the credits.
#include <gtest/gtest.h>

#include <string>

#include "campaign/credits.h"
#include "campaign/dialog_ctrl.h"
#include "campaign/progression_contract.h"
#include "campaign/orbit_view.h"
#include "campaign/space_scene.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/progression.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"

namespace game {
namespace {

class SpaceRoom : public ::testing::Test {
 protected:
  kt::Game g;
  void SetUp() override {
    g.start_room("room_space");
    g.step();
  }
  settings& prof() { return *rt::find<settings>(); }
  space_warp& warp() { return *rt::find<space_warp>(); }
  double saved(const char* sec, const char* key, double def = -1) {
    ini_open_protect(kSaveFileName);
    const double v = rt::ini_read_real(sec, key, def);
    ini_close_protect();
    return v;
  }
};

TEST_F(SpaceRoom, TheLanguageChoiceTakesReleasesAndOnlyOkSavesIt) {
  ASSERT_EQ(warp().language_select, 1);
  EXPECT_EQ(warp().title_screen_active, 1);
  EXPECT_EQ(rt::sprite_get_number(rt::sprite_id("spr_space_warp")), 22);
  // A release on "Español" picks it: the table and the file wait for OK.
  g.click(global.gui_w / 2 + 80, 190);
  EXPECT_EQ(prof().language_id, 1);
  EXPECT_EQ(prof().lang_text_line[7][8], "Click");
  EXPECT_EQ(saved("settings", "language_id"), -1);
  // The edges of the boxes miss; a press on OK starts nothing.
  g.click(global.gui_w / 2 - 80 - 50, 190);
  g.click(global.gui_w / 2, 265);
  EXPECT_EQ(prof().language_id, 1);
  EXPECT_EQ(warp().language_select, 1);
  g.step(2 * rt::kRoomSpeed);
  g.click(global.gui_w / 2, 300);
  EXPECT_EQ(warp().language_select, 0);
  EXPECT_EQ(warp().title_screen_hide, 0);
  EXPECT_EQ(prof().lang_text_line[7][8], "Presione");
  EXPECT_EQ(saved("settings", "language_id"), 1);
  g.step();
  EXPECT_TRUE(g.drew_text("Presione aqui para comenzar"));
  // The next press starts the title: 20 frames of fade, then the wake-up with a 3 s wait.
  g.click(100, 100);
  EXPECT_EQ(warp().title_screen_hide, 1);
  g.step(18);
  EXPECT_EQ(g.count("dialog_ctrl"), 0);
  g.step();
  EXPECT_EQ(warp().title_screen_active, 0);
  ASSERT_EQ(g.count("dialog_ctrl"), 1);
  EXPECT_EQ(rt::find<dialog_ctrl>()->wait_time, 3 * rt::kRoomSpeed);
}

TEST_F(SpaceRoom, TheTitleWaitsTwoSecondsAndThePadStartsItOnlyWhenActive) {
  g.click(global.gui_w / 2, 300);  // OK
  EXPECT_EQ(warp().language_select, 0);
  g.click(100, 100);  // within the first 2 s
  EXPECT_EQ(warp().title_screen_hide, 0);
  g.step(2 * rt::kRoomSpeed);
  EXPECT_EQ(warp().allow_start, 1);
  g.pad_connect();
  g.pad_press(11);
  g.step();
  g.pad_release(11);
  EXPECT_EQ(warp().title_screen_hide, 0);  // no pad in use
  global.gamepad_active = 1;
  g.pad_press(11);
  g.step();
  EXPECT_EQ(warp().title_screen_hide, 1);
}

TEST_F(SpaceRoom, TheTunnelSwaysAsAWaveAndShowsOnceItsLastRowTurns) {
  const double start[23] = {0, 0, 5, 10, 15, 20, 25, 30, 25, 20, 15, 10, 5,
                            0, 5, 10, 15, 20, 25, 30, 25, 20, 15};
  rt::instance_destroy_all<space_warp>();
  space_warp* w = rt::instance_create<space_warp>(0, 0);
  for (int r = 1; r <= 22; ++r) {
    EXPECT_EQ(w->row_offset[r], start[r]) << r;
    EXPECT_EQ(w->row_dir[r], (r <= 6 || (r >= 13 && r <= 18)) ? 1 : 0) << r;
  }
  EXPECT_FALSE(w->visible);
  g.step(29);
  EXPECT_FALSE(w->visible);
  g.step(2);
  EXPECT_TRUE(w->visible);
  for (int i = 0; i < space_warp::kStreaks; ++i) {
    EXPECT_GE(w->streak_speed[i], 5);
    EXPECT_LE(w->streak_speed[i], 10);
  }
}

// ---- the contract ----

TEST(Contract, ThePercentageIsWholeAndNeverOverAHundred) {
  const struct {
    double mined, quota;
    int percent;
  } cases[] = {{29000, 50000, 58}, {24999, 50000, 49}, {25000, 50000, 50}, {0, 50000, 0},
               {50000, 50000, 100}, {60000, 50000, 100}, {10, 0, 0}, {33333, 75000, 44}};
  for (const auto& c : cases)
    EXPECT_EQ(contract_percent(c.mined, c.quota), c.percent) << c.mined << " of " << c.quota;
}

TEST_F(SpaceRoom, TheBarDrawsOnlyWhileActiveWithItsFillTextsAndTitle) {
  rt::instance_destroy_all<space_warp>();
  global.game_quota_mined = 29000;
  g.step();
  EXPECT_EQ(g.sprites_drawn("spr_quota_bar"), 0);
  rt::instance_create<space_orbit>(0, 0);
  prof().quota_active = 1;
  g.step();
  EXPECT_EQ(g.sprites_drawn("spr_quota_bar"), 2);
  EXPECT_TRUE(g.drew_text("58%"));
  EXPECT_TRUE(g.drew_text("50,000 GEMS"));
  EXPECT_TRUE(g.drew_text("CONTRACT"));
  bool fill = false;
  for (const auto& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Rect && d.color == rt::make_color_rgb(107, 194, 105)) {
      fill = true;
      EXPECT_NEAR(d.x, global.gui_w - 20 - 221, 1e-9);
      EXPECT_NEAR(d.x2 - d.x, 205 * 0.58, 1e-9);
      EXPECT_NEAR(d.y, 63, 1e-9);
    }
  EXPECT_TRUE(fill);
}

// The end of a contract writes the next cycle into the file; in memory only the step and the
// count of games change, and the start-up after the credits reads the rest back.
TEST_F(SpaceRoom, TheEndOfAContractWritesTheNextCycle) {
  prof().soul_points = 1234;
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "game_diff_lock_2", 0);
  rt::ini_write_real("progression", "planet_zone_lock_2_3", 0);
  rt::ini_write_real("progression", "game_quota_mined", 50000);
  rt::ini_write_real("progression", "artifact_parts_1", 7);
  ini_close_protect();
  global.game_progression_step = 6;
  global.game_quota_mined = 50000;
  game_complete_reset();
  EXPECT_EQ(global.game_progression_step, 1);
  EXPECT_EQ(prof().game_finished, 1);
  EXPECT_EQ(prof().soul_points, 1234);
  EXPECT_EQ(global.game_quota_mined, 50000);
  const struct {
    const char *sec, *key;
    double value;
  } want[] = {{"settings", "soul_points", 51234},        {"settings", "game_diff_lock_1", 0},
              {"settings", "game_diff_lock_2", 1},       {"settings", "game_diff_lock_3", 1},
              {"settings", "tutorial_mode", 0},          {"progression", "planet_new_2", 0},
              {"progression", "game_progression_step", 1}, {"progression", "game_quota_mined", 0},
              {"progression", "game_planet", 1},         {"progression", "game_finished", 1},
              {"progression", "death_count", 0},         {"progression", "planet_zone_lock_2_3", 1},
              {"progression", "artifact_parts_1", 7}};
  for (const auto& w : want) EXPECT_EQ(saved(w.sec, w.key), w.value) << w.key;
  // The restart reads the new cycle: a quota 25,000 larger, step 1, no gems.
  rt::game_restart();
  g.step(3);
  EXPECT_EQ(global.game_quota, 75000);
  EXPECT_EQ(global.game_quota_mined, 0);
  EXPECT_EQ(global.game_progression_step, 1);
}

// ---- the ending: the spotlight and the credits ----

TEST_F(SpaceRoom, TheCreditsRevealThePanelThenContinueRestartsTheGame) {
  rt::instance_destroy_all<space_warp>();
  rt::instance_create<spotlight>(0, 0);
  credits* c = rt::instance_create<credits>(0, 0);
  bool music = false;
  for (const auto& v : rt::audio_voices())
    if (v.sound == rt::sound_id("music_credits") && v.loop) music = true;
  EXPECT_TRUE(music);
  g.step(3 * rt::kRoomSpeed - 1);
  EXPECT_EQ(c->process_step, 0);
  g.step();
  EXPECT_EQ(c->process_step, 1);
  g.step(48);
  EXPECT_LT(c->credit_alpha[1], 1);
  g.step();
  EXPECT_EQ(c->credit_alpha[1], 1);
  EXPECT_EQ(c->process_step, 2);
  EXPECT_EQ(c->credit_alpha[3], 1);  // opaque, still off to the left
  EXPECT_EQ(c->unlock_tween_x, 0);
  // A press on Continue before it shows does nothing.
  g.click(global.gui_w - 250, 460);
  EXPECT_EQ(fade_controller()->fade_action, 0);
  bool fanfare = false;
  for (int i = 0; i < 2 * rt::kRoomSpeed && c->tween_start == 0; ++i) {
    g.step();
    fanfare = g.played("sound_fanfare_star");
  }
  EXPECT_TRUE(fanfare);
  EXPECT_EQ(c->tween_start, 1);
  g.step(46);
  EXPECT_EQ(c->unlock_tween_x, 480);
  g.step(3 * rt::kRoomSpeed + 50);
  EXPECT_EQ(c->credit_alpha[2], 1);
  EXPECT_TRUE(g.drew_text("Thank You for playing."));
  EXPECT_TRUE(g.drew_text("NEW GAME+"));
  // Keys and presses outside the box do nothing; a press inside restarts the game.
  g.type("e");
  g.click(global.gui_w - 334, 460);
  EXPECT_EQ(fade_controller()->fade_action, 0);
  g.click(global.gui_w - 250, 460);
  EXPECT_EQ(fade_controller()->fade_action, fade_restart_game);
}

TEST_F(SpaceRoom, TheEndingStepBuildsTheSpotlightWithTheContractConversation) {
  rt::instance_destroy_all<space_warp>();
  global.game_progression_step = 6;
  game_progression_action(1, 0);
  ASSERT_EQ(g.count("spotlight"), 1);
  g.step();
  ASSERT_EQ(g.count("dialog_ctrl"), 1);
  EXPECT_EQ(rt::find<dialog_ctrl>()->text_group, 7);
  EXPECT_EQ(rt::find<dialog_ctrl>()->wait_time, 3 * rt::kRoomSpeed);
  // The figure follows the gender at once.
  spotlight* sp = rt::find<spotlight>();
  const double male = sp->astronaut_sprite;
  prof().gender = 1;
  g.step();
  EXPECT_NE(sp->astronaut_sprite, male);
}

}  // namespace
}  // namespace game

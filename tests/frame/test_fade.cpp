// The fade controller: the timings of fade-out and fade-in, requests that replace each other,
// the clear and the black room start, and the fade actions.
#include <gtest/gtest.h>

#include "campaign/dialog_ctrl.h"
#include "campaign/orbit_view.h"
#include "campaign/space_scene.h"
#include "frame/delay.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/pause.h"
#include "run/run_links.h"
#include "test_fade_fixture.h"

namespace game {
namespace {

class FadeTest : public FrameRoomTest {
 protected:
  // Past the room's own fade-in (black one second, then 40 steps), so the cover is clear.
  void settle() {
    step(rt::kRoomSpeed + 41);
    ASSERT_LE(fc().fade_alpha, 0);
  }
  int spotlights() { return rt::instance_number<spotlight>(); }
};

TEST_F(FadeTest, FadeOutRaisesTheCoverInTwentyFramesAndActsInTheTwentySecond) {
  settle();
  fadeout(fade_wake_up);  // requested between frames: frame N is the one just run
  EXPECT_EQ(fc().fade_alpha, 0);
  EXPECT_EQ(fc().fade_active, 1);
  for (int k = 1; k <= 20; ++k) {
    step();
    EXPECT_NEAR(fc().fade_alpha, 0.05 * k, 1e-9) << "frame N+" << k;
  }
  EXPECT_GE(fc().fade_alpha, 1);  // 20 plain additions of 0.05 reach 1
  step();                         // N+21: covered, the action step is scheduled
  EXPECT_EQ(spotlights(), 0);
  step();                         // N+22: the action runs
  EXPECT_EQ(spotlights(), 1);
  // Fade action 15: the wake-up scene; the cover vanishes at once, no fade-in.
  EXPECT_EQ(fc().fade_alpha, 0);
  EXPECT_EQ(fc().fade_active, 1);
  EXPECT_EQ(prof().dialog_jump_id, 1);
  spotlight* sp = rt::find<spotlight>();
  EXPECT_EQ(sp->text_group, 1);
  EXPECT_EQ(sp->black_screen, 1);
  step(30);
  EXPECT_EQ(spotlights(), 1);  // it ran once
}

TEST_F(FadeTest, ASecondRequestReplacesTheFirstAndItsAction) {
  // The second request at several moments of the first, up to the frame after full cover.
  for (int later : {1, 10, 20, 21}) {
    SCOPED_TRACE(later);
    rt::instance_destroy_all<spotlight>();
    settle();
    fadeout(fade_to_space);  // would leave the room
    step(later);
    fadeout(fade_wake_up);
    EXPECT_EQ(fc().fade_alpha, 0);  // the cover starts again from 0
    step(21);
    EXPECT_EQ(spotlights(), 0);
    EXPECT_EQ(rt::room_name(), kRoom);
    step();
    EXPECT_EQ(spotlights(), 1);
    step(30);
    EXPECT_EQ(spotlights(), 1);
    EXPECT_EQ(rt::room_name(), kRoom);
  }
}

TEST_F(FadeTest, AFadeOutDuringTheFirstFadeInStopsItAndRisesFromClear) {
  step(rt::kRoomSpeed + 9);  // the room's fade-in (first step in its 60th frame) is 10 steps in
  EXPECT_NEAR(fc().fade_alpha, 0.75, 1e-9);
  fadeout(0);  // no action
  EXPECT_EQ(fc().fade_alpha, 0);
  step();
  EXPECT_NEAR(fc().fade_alpha, 0.05, 1e-9);
  step(40);
  EXPECT_GE(fc().fade_alpha, 1);  // covered, and it stays covered: no fade-in runs on
  EXPECT_EQ(fc().fade_active, 1);
}

TEST_F(FadeTest, FadeInFromFullCoverIsClearAfterFortyStepsThenTurnsBlack) {
  settle();
  fade_color(rt::c_white);
  fadein();
  EXPECT_EQ(fc().fade_alpha, 1);
  EXPECT_EQ(fc().fade_active, 0);
  EXPECT_EQ(fc().fade_action, 0);
  step(39);
  EXPECT_GT(fc().fade_alpha, 0);
  step();
  EXPECT_LE(fc().fade_alpha, 0);  // a tiny negative remainder counts as clear
  EXPECT_EQ(fc().fade_color, rt::c_white);
  step();
  EXPECT_EQ(fc().fade_color, rt::c_black);
}

TEST_F(FadeTest, AFadeInDropsThePendingAction) {
  settle();
  fadeout(fade_wake_up);
  step(15);
  fadein();
  step(60);
  EXPECT_EQ(spotlights(), 0);
  EXPECT_LE(fc().fade_alpha, 0);
}

TEST_F(FadeTest, TheCoverIsDrawnOverTheWholeGuiInItsColour) {
  step();  // the room start: black, full cover
  bool drawn = false;
  for (const auto& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Rect && d.gui && d.color == rt::c_black && d.alpha == 1 &&
        d.x <= -10 && d.y <= -10 && d.x2 >= global.gui_w + 10 && d.y2 >= global.gui_h + 10)
      drawn = true;
  EXPECT_TRUE(drawn);
  settle();
  step();
  for (const auto& d : rt::draw_log()) EXPECT_FALSE(d.kind == rt::DrawRecord::Rect && d.gui);
}

TEST_F(FadeTest, ARoomRestartedByActionTwoStartsBlackForOneSecondWithAllSoundStopped) {
  for (int action : {fade_restart_room, fade_land}) {
    SCOPED_TRACE(action);
    settle();
    rt::audio_play_sound(rt::sound_number(6), 10, true);
    ASSERT_FALSE(rt::audio_voices().empty());
    fadeout(action);
    step(22);  // the restart takes effect at the end of this frame
    EXPECT_TRUE(rt::audio_voices().empty());
    // Created as the room starts, the controller takes its first step 60 frames later.
    for (int k = 1; k < rt::kRoomSpeed; ++k) {
      step();
      ASSERT_EQ(fc().fade_alpha, 1) << "frame " << k << " of the new room";
    }
    step();
    EXPECT_NEAR(fc().fade_alpha, 0.975, 1e-9);
  }
}

TEST_F(FadeTest, UnderThePauseMenuTheCoverStillRisesAndRestartsThePlanetRoom) {
  enter_room("room_planet");
  settle();
  pause(1, pause_menu);
  step();
  ASSERT_EQ(pause_ctrl()->pause_active, 1);
  fadeout(fade_restart_room);  // the menu's home or restart button
  step(20);
  EXPECT_GE(fc().fade_alpha, 1);
  step(2);
  EXPECT_EQ(rt::room_name(), "room_planet");
  EXPECT_EQ(fc().fade_alpha, 1);  // the new room's controller
  EXPECT_EQ(fc().fade_active, 0);
  EXPECT_EQ(pause_ctrl()->pause_active, 0);
}

TEST_F(FadeTest, WithAutoFadeinZeroTheNextRoomStartsClearAndTheFlagIsSetAgain) {
  global.auto_fadein = 0;
  rt::room_restart();
  step();
  EXPECT_EQ(fc().fade_alpha, 0);
  EXPECT_EQ(global.auto_fadein, 1);
  step(80);
  EXPECT_EQ(fc().fade_alpha, 0);
  rt::room_restart();
  step();
  EXPECT_EQ(fc().fade_alpha, 1);
}

TEST_F(FadeTest, ActionElevenEndsTheOpeningInBlackAndBuildsTheOrbitScene) {
  settle();
  rt::instance_create<space_warp>(0, 0);
  rt::instance_create<spotlight>(0, 0);
  fade_color(rt::c_white);
  fadeout(fade_end_opening);
  step(21);
  EXPECT_EQ(fc().fade_color, rt::c_white);
  step();  // the action
  EXPECT_EQ(rt::instance_number<space_warp>(), 0);
  EXPECT_EQ(rt::instance_number<spotlight>(), 0);
  EXPECT_EQ(fc().fade_color, rt::c_black);
  EXPECT_GE(fc().fade_alpha, 1);
  EXPECT_EQ(global.game_progression_step, 2);
  EXPECT_EQ(saved("progression", "game_progression_step", 0), 2);
  ASSERT_EQ(rt::instance_number<space_orbit>(), 1);
  EXPECT_EQ(rt::find<space_orbit>()->main_menu, 0);  // the intro mode
  const dialog_ctrl* briefing = nullptr;  // after the spotlight's own dialog
  for (const dialog_ctrl* d : rt::all<dialog_ctrl>()) briefing = d;
  ASSERT_NE(briefing, nullptr);
  EXPECT_EQ(briefing->text_group, 2);
  EXPECT_EQ(briefing->wait_time, 5 * rt::kRoomSpeed);
  // Black until the orbit view fades in out of white one second later (its alarm, set in the
  // begin step that ran the action, first counts in the next frame).
  step(rt::kRoomSpeed - 1);
  EXPECT_EQ(fc().fade_color, rt::c_black);
  EXPECT_GE(fc().fade_alpha, 1);
  step();
  EXPECT_EQ(fc().fade_color, rt::c_white);
  EXPECT_EQ(fc().fade_active, 0);
  // The delayed menu music: one second and one frame after the scene was built.
  step();
  EXPECT_TRUE(started_sound(rt::sound_number(38)));
  EXPECT_TRUE(started_sound(rt::sound_number(6)));
  EXPECT_NEAR(fc().fade_alpha, 0.975, 1e-9);
  step();
  EXPECT_NEAR(fc().fade_alpha, 0.95, 1e-9);
}

TEST_F(FadeTest, TravelGoesThroughTheWarpOnlyTheFirstTime) {
  global.game_progression_step = 3;  // the ship menu's scene under the warp
  settle();
  // Planet 2 was unlocked and not visited: its new flag is in the file and in the profile.
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("progression", "planet_new_2", 1);
  ini_close_protect();
  rt::room_restart();
  settle();
  ASSERT_EQ(prof().planet_new[2], 1);
  global.travel_planet = 2;
  fadeout(fade_travel);
  step(22);
  // First travel to planet 2 since the game started: through the space room's warp.
  EXPECT_EQ(rt::room_name(), "room_space");
  EXPECT_EQ(global.game_planet, 2);
  EXPECT_EQ(saved("progression", "game_planet", 0), 2);
  EXPECT_EQ(saved("progression", "planet_new_2", 1), 0);
  EXPECT_EQ(global.first_travel[2], 0);
  EXPECT_EQ(global.planet_landed, 0);
  EXPECT_EQ(global.warp_engage, 0);  // taken by the space room's controller
  EXPECT_EQ(rt::instance_number<space_warp>(), 1);
  EXPECT_EQ(prof().pop_window_active, 1);

  // Back in the test room, a second travel there restarts the room directly.
  enter_room(kRoom);
  settle();
  global.planet_landed = 1;
  global.travel_planet = 2;
  fadeout(fade_travel);
  step(22);
  EXPECT_EQ(rt::room_name(), kRoom);
  EXPECT_EQ(global.warp_engage, 0);
  EXPECT_EQ(global.planet_landed, 0);
  EXPECT_EQ(fc().fade_alpha, 1);  // a fresh controller
}

TEST_F(FadeTest, TravelWithNoPlanetChosenDoesNothing) {
  settle();
  global.travel_planet = 0;
  fadeout(fade_travel);
  step(30);
  EXPECT_EQ(rt::room_name(), kRoom);
  EXPECT_EQ(global.game_planet, 1);
}

TEST_F(FadeTest, TheTravelWarpEndsOutOfWhiteAfterThreeSeconds) {
  global.game_progression_step = 3;  // over the orbit view
  global.warp_engage = 1;
  enter_room("room_space");
  space_main* sm = rt::find<space_main>();
  ASSERT_NE(sm, nullptr);
  ASSERT_TRUE(sm->space_warp_inst);
  EXPECT_EQ(rt::find<space_warp>()->travel, 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  // 3 s after its creation the warp asks for fade action 13; the action follows 22 frames on.
  step(3 * rt::kRoomSpeed - 1);
  EXPECT_EQ(fc().fade_action, 0);
  step();
  EXPECT_EQ(fc().fade_action, fade_end_warp);
  EXPECT_EQ(fc().fade_color, rt::c_white);
  step(21);
  EXPECT_EQ(rt::instance_number<space_warp>(), 1);
  step();
  EXPECT_EQ(rt::instance_number<space_warp>(), 0);
  EXPECT_FALSE(sm->space_warp_inst);
  EXPECT_EQ(prof().pop_window_active, 0);
  EXPECT_TRUE(started_sound(rt::sound_number(38)));
  EXPECT_EQ(fc().fade_active, 0);
  EXPECT_EQ(fc().fade_color, rt::c_white);
  step(41);
  EXPECT_LE(fc().fade_alpha, 0);
  EXPECT_EQ(fc().fade_color, rt::c_black);
}

TEST_F(FadeTest, RoomActionsGoWhereTheyShould) {
  struct Case {
    const char* from;
    int action;
    const char* to;
  } cases[] = {{kRoom, fade_to_space, "room_space"}, {"room_logo", fade_next_room, "room_space"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    enter_room(c.from);
    fadeout(c.action);
    step(21);
    EXPECT_EQ(rt::room_name(), c.from);
    step();
    EXPECT_EQ(rt::room_name(), c.to);
  }
}

TEST_F(FadeTest, ActionSixRestartsTheWholeGame) {
  settle();
  global.game_planet = 3;  // in memory only: the restart reloads it from the save file
  fadeout(fade_restart_game);
  step(22);
  EXPECT_EQ(rt::room_current(), 0);
  EXPECT_EQ(global.game_planet, 1);
}

TEST_F(FadeTest, ActionsWithoutTheirObjectsAreSkipped) {
  settle();
  // No space controller here: action 13 still clears the flags and fades in.
  global.warp_engage = 1;
  fadeout(fade_end_warp);
  step(22);
  EXPECT_EQ(global.warp_engage, 0);
  EXPECT_EQ(fc().fade_active, 0);
  // The numbers that carry no action change nothing.
  for (int action : {1, 4, 5, 7, 8, 9, 10, 99}) {
    fadeout(action);
    step(30);
    EXPECT_EQ(rt::room_name(), kRoom);
    EXPECT_GE(fc().fade_alpha, 1);
  }
  // A room without a fade controller skips every request.
  rt::instance_destroy(&fc());
  step();
  fadeout(fade_to_space);
  fadein();
  fade_color(rt::c_white);
  step(30);
  EXPECT_EQ(rt::room_name(), kRoom);
}

}  // namespace
}  // namespace game

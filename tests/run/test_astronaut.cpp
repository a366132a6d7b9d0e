// The astronaut's controls and motion: thrust and energy, horizontal acceleration, the input
// sources with their rollover rules, and the death freeze and tumble.
#include <cmath>
#include <vector>

#include "campaign/dialog_ctrl.h"
#include "run/run_links.h"
#include "run/flight_fixture.h"

namespace game {
namespace {

class Astro : public FlightTest {
 protected:
  // A run under way with the astronaut taking input (the launch's 15 frames are over).
  void fly() {
    start_run();
    step(16);
    ASSERT_EQ(astro()->control_active, 1);
  }
  void press(int k) {
    key(k, true);
    step();
  }
  void release(int k) {
    key(k, false);
    step();
  }
};

TEST_F(Astro, LaunchBoostThenInputAfterFifteenFrames) {
  start_run();
  astronaut* a = astro();
  EXPECT_EQ(a->vert_speed, 21);
  EXPECT_EQ(a->control_active, 0);
  EXPECT_EQ(a->image_xscale, 1);
  EXPECT_EQ(a->image_index, 1);
  step(14);
  EXPECT_EQ(a->control_active, 0);
  step(1);
  EXPECT_EQ(a->control_active, 1);
  EXPECT_LT(a->y, gm().floor_pos);
}

TEST_F(Astro, HeldThrustBurnsTheEnergyInFourHundredFrames) {
  fly();
  astronaut* a = astro();
  a->boost_avail = 200;
  press('D');  // backward: flies up and right, the world stands
  EXPECT_EQ(a->boost_on, 1);
  EXPECT_EQ(a->vert_speed, 7);
  step(399);
  EXPECT_DOUBLE_EQ(a->boost_avail, 0.5);
  EXPECT_DOUBLE_EQ(a->vert_speed, 12);
  step(1);
  EXPECT_DOUBLE_EQ(a->boost_avail, 0);
  EXPECT_EQ(a->boost_disabled, 0);
  step(1);
  EXPECT_EQ(a->boost_disabled, 1);
  const double vs = a->vert_speed;
  step(1);
  EXPECT_DOUBLE_EQ(a->vert_speed, vs - 0.5);  // no lift, no regain in the air
  EXPECT_DOUBLE_EQ(a->boost_avail, 0);
  EXPECT_EQ(a->jetpack, 1);                   // the puffs and the hiss go on
  // A new thrust start while blocked: frame 1 and puffs, no blast.
  release('D');
  a->vert_speed = 0;
  press('D');
  EXPECT_EQ(a->image_index, 1);
  EXPECT_EQ(a->jetpack, 1);
  EXPECT_LT(a->vert_speed, 7);
}

TEST_F(Astro, FloorRegainWithAndWithoutThrust) {
  fly();
  astronaut* a = astro();
  a->control_active = 0;  // one step of the figure alone
  const struct {
    double boost_on;
    double gain;
  } cases[] = {{0, 1.2}, {1, 0.5}};
  for (const auto& c : cases) {
    a->y = gm().floor_pos;
    a->boost_avail = 100;
    a->boost_on = c.boost_on;
    a->boost_disabled = 1;
    a->on_step();
    // The block of an exhausted jetpack lifts only on the floor; it was set, so no air regain.
    EXPECT_NEAR(a->boost_avail, 101, 1e-9);
    EXPECT_EQ(a->boost_disabled, 0);
    a->boost_avail = 100;
    a->boost_disabled = 0;
    a->y = gm().floor_pos;
    a->on_step();
    EXPECT_NEAR(a->boost_avail, 100 + c.gain, 1e-9);
  }
}

TEST_F(Astro, HorizontalAccelerationChoice) {
  fly();
  astronaut* a = astro();
  const struct {
    double horz, location, facing, quot;
  } cases[] = {
      {3, 2, 1, 0.2},      {3.01, 2, 1, 0.01},  {3.01, 1, 1, 0.2},  {3.01, 0, -1, 0.2},
      {-3.5, 1, -1, 0.01}, {-3.5, 2, -1, 0.2},  {-3.5, 0, 1, 0.2},  {0, 2, 1, 0.2},
  };
  for (const auto& c : cases) {
    a->horz_speed = c.horz;
    a->image_xscale = c.facing;
    a->speed_quot_calc(c.location);
    EXPECT_DOUBLE_EQ(a->boost_horz_quot, c.quot) << c.horz << " " << c.location << " " << c.facing;
  }
  // From rest: 3 px a frame after 15 frames of forward thrust, 5 after 200 more.
  a->horz_speed = 0;
  a->tap_location = 2;
  int frames = 0;
  while (a->horz_speed < 2.99) {
    a->speed_quot_calc(2);
    a->astro_boost_horz(1);
    ++frames;
  }
  EXPECT_EQ(frames, 15);
  for (int i = 0; i < 200; ++i) {
    a->speed_quot_calc(2);
    a->astro_boost_horz(1);
  }
  EXPECT_NEAR(a->horz_speed, 5, 1e-6);
  a->speed_quot_calc(2);
  a->astro_boost_horz(1);
  EXPECT_NEAR(a->horz_speed, 5, 0.011);  // held at the limit
}

TEST_F(Astro, StormPerkAddsASecondPushWhileTrapped) {
  fly();
  astronaut* a = astro();
  global.perk_stormnav = 1;
  a->storm_trapped = 1;
  a->horz_speed = 5.5;
  a->tap_location = 2;
  a->boost_horz_quot = 0.2;
  a->astro_boost_horz(1);
  EXPECT_DOUBLE_EQ(a->horz_speed, 5.7);
}

TEST_F(Astro, KeyboardRolloverFlipsInTheSameStep) {
  fly();
  astronaut* a = astro();
  press('D');
  EXPECT_EQ(a->tap_location, 1);
  EXPECT_EQ(a->image_xscale, -1);
  press('A');  // D still held: the newer key steers
  EXPECT_EQ(a->tap_location, 2);
  EXPECT_EQ(a->image_xscale, 1);
  EXPECT_EQ(a->keyb_key_prime, 'A');
  const double h = a->horz_speed;
  release('A');  // back to D at once, with one more frame of thrust
  EXPECT_EQ(a->tap_location, 1);
  EXPECT_EQ(a->keyb_key_prime, 'D');
  EXPECT_EQ(a->image_xscale, -1);
  EXPECT_NEAR(a->horz_speed, h, 1e-9);  // the forward push of the step, then one backward
  release('D');
  EXPECT_EQ(a->keyb_boost, 0);
  EXPECT_EQ(a->tap_location, 0);
  step();
  EXPECT_EQ(a->boost_on, 0);
}

TEST_F(Astro, MouseButtonsFollowTheReverseSetting) {
  const struct {
    double tap_goleft, tap_goright;
    double left_location;
  } cases[] = {{1, 2, 2}, {2, 1, 1}};
  for (const auto& c : cases) {
    restart_room();
    fly();
    astronaut* a = astro();
    prof().tap_goleft = c.tap_goleft;
    prof().tap_goright = c.tap_goright;
    rt::input_feed::mouse_button(0, rt::mb_left, true);
    step();
    EXPECT_EQ(a->tap_device_prime, 0);
    EXPECT_EQ(a->tap_location, c.left_location);
    EXPECT_EQ(a->boost_on, 1);
    // Both held; releasing the one that does not steer changes nothing.
    rt::input_feed::mouse_button(0, rt::mb_right, true);
    step();
    rt::input_feed::mouse_button(0, rt::mb_right, false);
    step();
    EXPECT_EQ(a->tap_device_prime, 0);
    EXPECT_EQ(a->tap_location, c.left_location);
    rt::input_feed::mouse_button(0, rt::mb_left, false);
    step();
    EXPECT_EQ(a->tap_device_prime, -1);
    EXPECT_EQ(a->tab_boost, 0);
  }
}

TEST_F(Astro, TouchHalvesSteerAndTheCentreCountsAsRight) {
  global.os_config = platform_touch;
  fly();
  astronaut* a = astro();
  const double half = global.gui_w / 2;
  const struct {
    double x, location;
  } cases[] = {{half, 1}, {half - 1, 2}, {10, 2}, {global.gui_w - 10, 1}};
  for (const auto& c : cases) {
    rt::input_feed::touch(0, true, c.x, 300);
    step();
    EXPECT_EQ(a->tap_location, c.location) << c.x;
    EXPECT_EQ(a->tab_boost, 1);
    rt::input_feed::touch(0, false, c.x, 300);
    step();
    EXPECT_EQ(a->tap_device_prime, -1);
  }
  // The newest touch steers; lifting it hands back to the one still down, read anew.
  rt::input_feed::touch(0, true, 10, 300);
  step();
  rt::input_feed::touch(1, true, global.gui_w - 10, 300);
  step();
  EXPECT_EQ(a->tap_device_prime, 1);
  EXPECT_EQ(a->tap_location, 1);
  rt::input_feed::touch(1, false, global.gui_w - 10, 300);
  step();
  EXPECT_EQ(a->tap_device_prime, 0);
  EXPECT_EQ(a->tap_location, 2);
}

TEST_F(Astro, PadDirectionTurnsAndTriggersThrustTowardTheFacing) {
  fly();
  global.gamepad_active = 1;
  rt::input_feed::pad_connect(0, true);
  astronaut* a = astro();
  a->horz_speed = 0;
  rt::input_feed::pad_button(0, rt::gp_padr, true);
  step();
  EXPECT_EQ(a->image_xscale, -1);
  EXPECT_EQ(a->horz_speed, 0);  // the d-pad only turns him
  EXPECT_EQ(a->boost_on, 0);
  rt::input_feed::pad_button(0, rt::gp_padr, false);
  step();
  EXPECT_EQ(a->gpad_direction, 0);
  rt::input_feed::pad_trigger(0, rt::gp_shoulderrb, 1);
  step();
  EXPECT_EQ(a->gpad_boost, 1);
  EXPECT_EQ(a->boost_on, 1);
  EXPECT_LT(a->horz_speed, 0);  // backward, the way he faces
  rt::input_feed::pad_trigger(0, rt::gp_shoulderrb, 0);
  step();
  EXPECT_EQ(a->gpad_boost, 0);
  step();
  EXPECT_EQ(a->boost_on, 0);
}

TEST_F(Astro, DriftingFrameTenFramesAfterThrustStops) {
  fly();
  astronaut* a = astro();
  press('D');
  release('D');
  step();  // the jetpack stops at this step's comparison
  EXPECT_EQ(a->boost_on, 0);
  EXPECT_EQ(a->alarm[9], 10);
  step(9);
  EXPECT_EQ(a->image_index, 1);
  step(1);
  EXPECT_EQ(a->image_index, 2);
}

TEST_F(Astro, DeathDialogGroupsByTheProfile) {
  const struct {
    double death_count, tutorial_fail;
    int group;  // 0: no dialog, scored at once
  } cases[] = {{5, 0, 9}, {0, 0, 4}, {2, 1, 0}, {5, 1, 9}};
  for (const auto& c : cases) {
    restart_room();
    prof().death_count = c.death_count;
    prof().tutorial_fail = c.tutorial_fail;
    fly();
    gm().health_left = 0;
    step();
    EXPECT_EQ(astro()->astro_alive, 0);
    EXPECT_EQ(gm().movement_pause, 1);
    if (c.group == 0) {
      EXPECT_EQ(astro()->alarm[6], 60);
      EXPECT_EQ(gm().status_gameplay, 5);
      EXPECT_GT(gm().end_playtime, 0);  // game_over ran at once
      step(59);
      EXPECT_EQ(gm().movement_pause, 1);
      step(1);
      EXPECT_EQ(gm().movement_pause, 0);
    } else {
      step(60);
      const dialog_ctrl* d = rt::find<dialog_ctrl>();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(rt::instance_number<dialog_ctrl>(), 1);
      EXPECT_EQ(d->text_group, c.group);
      EXPECT_EQ(d->wait_time, 120);
      EXPECT_EQ(astro()->tutorial_bouncing, 1);
      EXPECT_EQ(prof().tutorial_fail, c.tutorial_fail);
      EXPECT_EQ(gm().movement_pause, 1);  // the conversation's last line ends the pause
    }
  }
}

TEST_F(Astro, DeathWithRaisedCameraDropsFigureAndCamera) {
  prof().tutorial_fail = 1;
  fly();
  astronaut* a = astro();
  a->y = 200;         // between the camera's bounds: the controller leaves the view
  a->vert_speed = 7;  // and gravity moves him by 0 this frame
  a->boost_on = 1;
  rt::view().y = -30;
  gm().health_left = 0;
  step();
  EXPECT_EQ(rt::view().y, 0);
  EXPECT_EQ(a->y, 230);
}

TEST_F(Astro, TumbleTurnsAtTheLeftWall) {
  prof().tutorial_fail = 1;
  fly();
  astronaut* a = astro();
  gm().health_left = 0;
  step();
  a->x = 60;
  a->horz_speed = 1;  // heads left
  a->vert_speed = 1;  // and up
  step(60);           // the freeze, then the first tumble step
  EXPECT_EQ(gm().movement_pause, 0);
  EXPECT_EQ(a->death_hdir, -1);
  int guard = 0;
  while (a->death_hdir < 0 && guard++ < 100) step();
  EXPECT_LT(a->x, 50);
  EXPECT_EQ(a->death_angle_reset, 1);
  const double turn_x = a->x;
  step();
  EXPECT_EQ(a->death_xstart, std::floor(turn_x));  // the new leg starts where it turned
  EXPECT_EQ(a->death_dist, 3);
}

class IcePlanet : public Astro {
 protected:
  void before_start() override { global.game_planet = 3; }
};

TEST_F(IcePlanet, OnTheFloorHeSlidesAndSlowsOnlyAboveOne) {
  fly();
  astronaut* a = astro();
  a->control_active = 0;
  const struct {
    double horz, after;
  } cases[] = {{3, 2.995}, {-2, -1.995}, {0.8, 0.8}, {-1, -1}};
  for (const auto& c : cases) {
    a->y = gm().floor_pos;
    a->vert_speed = 0;
    a->horz_speed = c.horz;
    step();
    EXPECT_NEAR(a->horz_speed, c.after, 1e-9) << c.horz;
    EXPECT_EQ(a->y, gm().floor_pos);
  }
}

TEST_F(Astro, OnOtherPlanetsTheFloorStopsHim) {
  fly();
  astronaut* a = astro();
  a->control_active = 0;
  a->y = gm().floor_pos;
  a->vert_speed = 0;
  a->horz_speed = 3;
  step();
  EXPECT_EQ(a->horz_speed, 0);
  EXPECT_EQ(a->image_index, 0);
}

}  // namespace
}  // namespace game

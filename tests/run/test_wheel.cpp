// The wheel of luck: its set-up, the spin and the stop, where the pointer rests, the shuffle, the
// payout into the HUD's copy and the closing that ends the pause.
#include <cmath>
#include <set>
#include <string>

#include "run/test_window_fixture.h"

namespace game {
namespace {

class Wheel : public WindowTest {
 protected:
  // Opens the wheel and steps until its spin button stands.
  window* wheel_ready() {
    window* w = open_wheel();
    EXPECT_NE(w, nullptr);
    for (int i = 0; i < 10 && !spin_button(); ++i) step();
    return w;
  }
  // Spins, waits for full speed, presses stop and forces the stop delay (1..30 frames). Returns
  // the frames from the stop press until the pointer rests (status 4).
  int spin_and_stop(window* w, int delay) {
    interact();
    for (int i = 0; i < 100 && w->marker_speed < w->marker_speed_max; ++i) step();
    step();
    interact();
    button_7* b = spin_button();
    EXPECT_EQ(b->btn_type, 3);
    b->alarm[3] = delay;
    int frames = 0;
    while (w->marker_status != 4 && frames < 200) {
      step();
      ++frames;
    }
    return frames;
  }
  // Steps until the wheel window is gone (or max frames); returns the frames taken.
  int until_closed(int max = 600) {
    for (int f = 1; f <= max; ++f) {
      step();
      if (!window_of_kind(win_wheel)) return f;
    }
    return -1;
  }
};

TEST_F(Wheel, SectorOfThePointer) {
  struct Case {
    double angle;
    int sector;
  } cases[] = {
      {0, 2},        // pointing up: 90 degrees
      {270, 0},      // to the right: 0
      {314.4, 0},    // 44.4 rounds to 44
      {314.6, 1},    // 44.6 rounds to 45
      {359.6, 2},    // 449.6 rounds to 450, that is 90
      {180, 6},      // down: 270
      {90, 4},       // left: 180
      {225, 7},      // 315
      {269.4, 7},    // 359.4 rounds to 359
  };
  for (const Case& c : cases) EXPECT_EQ(wheel_sector_of(c.angle), c.sector) << c.angle;
}

TEST_F(Wheel, OpensOverTheFrozenRunAndGetsReady) {
  window* w = open_wheel();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(pause_ctrl()->pause_active, 1);
  EXPECT_EQ(w->x, 0);
  EXPECT_EQ(prof().hab_window_ready, 0);
  step();  // frame 1: moved, the disc and chips shown, the order shuffled
  EXPECT_EQ(w->x, global.gui_w / 2);
  EXPECT_EQ(w->y, 50);
  EXPECT_EQ(w->prop_active_1, 1);
  EXPECT_EQ(w->prop_active_2, 1);
  std::set<double> kinds(w->reward_array, w->reward_array + 8);
  EXPECT_EQ(kinds, (std::set<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Chip i at 78 px from the centre in the direction 45 i + 22.5 degrees.
  for (int i = 0; i < 8; ++i) {
    const double a = (45 * i + 22.5) * M_PI / 180;
    EXPECT_NEAR(w->wheel_rewards_x[i], 480 + 78 * std::cos(a), 1e-9);
    EXPECT_NEAR(w->wheel_rewards_y[i], 290 - 78 * std::sin(a), 1e-9);
  }
  EXPECT_EQ(spin_button(), nullptr);
  step();  // frame 2: the spin button, ready
  ASSERT_NE(spin_button(), nullptr);
  EXPECT_EQ(spin_button()->x, 480);
  EXPECT_EQ(spin_button()->y, 450);
  EXPECT_EQ(prof().hab_window_ready, 1);
  EXPECT_EQ(w->spin_btn, static_cast<double>(spin_button()->id()));
  // Frame 15: title, line, close button and the opening sound; typing from frame 20.
  bool opened = false;
  for (int f = 3; f <= 15; ++f) {
    step();
    opened |= played("sound_wheel_open");
    if (f < 15) { EXPECT_FALSE(opened) << f; }
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(w->win_title, "Wheel of Luck");
  EXPECT_EQ(w->text_string[0], "Spin the Wheel. Try your Luck.");
  button_11* close = rt::find<button_11>();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->btn_id, btn_close_wheel);
  EXPECT_EQ(close->x, w->x + 142);
  EXPECT_EQ(close->y, w->y);
  step(4);
  EXPECT_EQ(w->text_count[0], 0);
  step();
  EXPECT_EQ(w->text_count[0], 2);
  // The disc, its eight chips and the pointer are drawn.
  step();
  EXPECT_EQ(count_sprite("spr_window_3_prop1"), 1);
  EXPECT_EQ(count_sprite("spr_wheel_chip_icons"), 8);
  EXPECT_EQ(count_sprite("spr_window_3_prop2"), 1);
  EXPECT_NE(text_at("Wheel of Luck"), nullptr);
  EXPECT_NE(text_at("[ E ]"), nullptr);  // the spin button's key hint
}

TEST_F(Wheel, TheStopShowsAtFullSpeedAndThePointerRestsOnAWholeStep) {
  window* w = wheel_ready();
  interact();
  EXPECT_EQ(w->marker_status, 1);
  button_7* b = spin_button();
  EXPECT_EQ(b->btn_type, 2);
  EXPECT_FALSE(b->visible);
  // The turning sound loops from the step after the opening sound (frame 15).
  EXPECT_FALSE(playing("sound_wheel_turn"));
  int frames = 0;
  for (; frames < 50; ++frames) {
    interact();  // the stop does nothing before full speed
    EXPECT_EQ(b->btn_type, 2);
  }
  while (w->marker_speed < w->marker_speed_max && frames < 100) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 60);  // 60 steps of 0.2
  bool loop = false;
  EXPECT_TRUE(playing("sound_wheel_turn", &loop));
  EXPECT_TRUE(loop);
  step();
  EXPECT_TRUE(b->visible);
  EXPECT_EQ(w->marker_speed, 12);
  // Speed-up 366 degrees, then full-speed frames of 12, the slow-down 354.
  std::set<int> rests;
  std::set<int> sectors_seen;
  for (int delay = 1; delay <= 30; ++delay) {
    w = nullptr;
    pause(0, pause_wheel);  // the previous one: close the pause, open a fresh wheel
    for (window* old : rt::all<window>()) rt::instance_destroy(old);
    for (button_7* old : rt::all<button_7>()) rt::instance_destroy(old);
    for (button_11* old : rt::all<button_11>()) rt::instance_destroy(old);
    step(2);
    w = wheel_ready();
    ASSERT_NE(w, nullptr);
    const int took = spin_and_stop(w, delay);
    EXPECT_EQ(took, delay + 60) << delay;  // the delay, 59 steps of slow-down, the reading
    const int d = static_cast<int>(std::lround(w->marker_angle + 90)) % 360;
    EXPECT_EQ((d - 6) % 12, 0) << "rests at " << d;
    rests.insert(d);
    const int sector = wheel_sector_of(w->marker_angle);
    sectors_seen.insert(sector);
    const RewardPrize p = reward_prize(static_cast<int>(w->reward_array[sector]), 5);
    EXPECT_EQ(w->reward_type, p.reward_type);
    EXPECT_EQ(w->reward_loop_count, p.reward_loop_count);
    EXPECT_EQ(w->reward_value, p.reward_value);
    EXPECT_FALSE(playing("sound_wheel_turn"));
  }
  // Every one of the 30 directions is reached by one of the 30 delays.
  EXPECT_EQ(rests.size(), 30u);
  EXPECT_EQ(sectors_seen.size(), 8u);
}

TEST_F(Wheel, ThePointerTurnsOnlyWhileTheWindowIsReady) {
  window* w = wheel_ready();
  interact();
  step(10);
  const double angle = w->marker_angle, speed = w->marker_speed;
  EXPECT_GT(speed, 0);
  prof().hab_window_ready = 0;
  step(5);
  EXPECT_EQ(w->marker_angle, angle);
  EXPECT_EQ(w->marker_speed, speed);
  prof().hab_window_ready = 1;
  step();
  EXPECT_LT(w->marker_angle, angle);  // clockwise on the screen: the angle falls
}

TEST_F(Wheel, EveryKindIsShuffledOntoEverySector) {
  window* w = wheel_ready();
  int hits[9][8] = {};
  const int rounds = 800;
  for (int r = 0; r < rounds; ++r) {
    timeline_wheel_moment(*w, 0);
    for (int i = 0; i < 8; ++i) hits[static_cast<int>(w->reward_array[i])][i] += 1;
  }
  for (int k = 1; k <= 8; ++k)
    for (int i = 0; i < 8; ++i) {
      EXPECT_GT(hits[k][i], rounds / 8 / 2) << "kind " << k << " sector " << i;
      EXPECT_LT(hits[k][i], rounds / 8 * 2) << "kind " << k << " sector " << i;
    }
}

TEST_F(Wheel, ClosingBeforeTheSpinTakesNothingAfterItNothingCloses) {
  gm().health_left = 2;
  step();  // the HUD's copy takes it
  window* w = wheel_ready();
  step(20);
  key(rt::vk_escape, true);
  step();
  key(rt::vk_escape, false);
  EXPECT_EQ(window_of_kind(win_wheel), nullptr);
  step();
  EXPECT_EQ(rt::instance_number<button_7>(), 0);
  EXPECT_EQ(rt::instance_number<button_11>(), 0);
  EXPECT_EQ(rt::instance_number<reward>(), 0);
  EXPECT_EQ(pause_ctrl()->pause_active, 0);
  EXPECT_EQ(gm().health_left, 2);
  // Once it spins, Esc and Backspace only click.
  w = wheel_ready();
  interact();
  step(5);
  tap_key(rt::vk_escape);
  tap_key(rt::vk_backspace);
  EXPECT_EQ(window_of_kind(win_wheel), w);
  EXPECT_EQ(pause_ctrl()->pause_active, 1);
}

TEST_F(Wheel, PaysIntoTheHudCopyAndResumesWhenFadedOut) {
  struct Case {
    int prize;
    double hearts_after, air_after, points_after;
  } cases[] = {
      {3, 2, 40, 0},    // one heart
      {4, 3, 40, 0},    // three hearts: two fit
      {1, 1, 80, 0},    // two capsules of 20
      {6, 1, 40, 240},  // four gems of 60, at multiplier 1
      {7, 0, 40, 0},    // the skull
      {8, 3, 100, 20},  // the jackpot: 4 x 5 points, 80 air (capped), 3 hearts
  };
  global.health_max = 3;
  global.air_avail_max = 100;
  for (const Case& c : cases) {
    const std::string what = "prize " + std::to_string(c.prize);
    gm().health_left = 1;
    gm().air_avail = 40;
    gm().parts_taken = 0;
    gm().multiplier_value = 1;
    gm().multiplier_precount = 0;
    step();  // the HUD's copy takes them
    window* w = wheel_ready();
    ASSERT_NE(w, nullptr) << what;
    for (double& r : w->reward_array) r = c.prize;  // whatever the sector
    const int took = spin_and_stop(w, 7);
    ASSERT_LT(took, 200) << what;
    EXPECT_FALSE(rt::find<reward>()) << what;
    step(30);  // alarm 7: the burst at the wheel's centre, 10 steps in front
    reward* r = rt::find<reward>();
    ASSERT_NE(r, nullptr) << what;
    EXPECT_EQ(r->x, w->centre_x());
    EXPECT_EQ(r->y, w->centre_y());
    EXPECT_EQ(r->depth, w->depth - 10);
    const int to_close = until_closed();
    ASSERT_GT(to_close, 0) << what;
    EXPECT_EQ(count_junk(), 0) << what << ": every piece arrived before the pause ended";
    step();  // the pause ends the frame after
    EXPECT_EQ(pause_ctrl()->pause_active, 0) << what;
    EXPECT_EQ(rt::instance_number<button_7>(), 0) << what;
    EXPECT_EQ(rt::instance_number<button_11>(), 0) << what;
    EXPECT_EQ(gm().health_left, c.hearts_after) << what;
    EXPECT_NEAR(gm().air_avail, c.air_after, 1) << what;  // a frame of flight drains a little
    EXPECT_EQ(gm().parts_taken, c.points_after) << what;
    step(2);
  }
}

TEST_F(Wheel, TheClosingFadesEverythingTogetherIn20Frames) {
  window* w = wheel_ready();
  for (double& r : w->reward_array) r = 3;
  spin_and_stop(w, 1);
  step(30);
  reward* r = rt::find<reward>();
  ASSERT_NE(r, nullptr);
  rt::Handle<reward> burst = r;
  int frames = 0;
  while (burst && frames < 200) {
    step();
    ++frames;
  }
  EXPECT_EQ(w->auto_close, 1);
  EXPECT_EQ(frames, 2 + 60);  // the first wave 2 frames after the window's next step, then a second
  EXPECT_NEAR(w->alpha_all, 0.95, 1e-9);  // the fade's first step came in the same frame
  int fade = 0;
  double last = w->alpha_all;
  rt::Handle<window> h = w;
  while (h && fade < 40) {
    step();
    ++fade;
    if (h) {
      EXPECT_LT(h->alpha_all, last);
      EXPECT_LE(h->bg_alpha, h->alpha_all + 1e-9);
      last = h->alpha_all;
    }
  }
  EXPECT_EQ(fade + 1, 20);
  step();
  EXPECT_EQ(pause_ctrl()->pause_active, 0);
}

}  // namespace
}  // namespace game

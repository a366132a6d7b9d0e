// The carousel keyboard: taps type the key under them (shift for one letter), drags move the
// ring and type nothing, a press stops a flick, the ring wraps in its own order, the sets swap,
// and the name window on a touch system types through it, cut to its limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/globals.h"
#include "frame/hooks.h"
#include "options/keyboard_platform.h"
#include "options/spinpad_board.h"
#include "options_fixture.h"

namespace game {
namespace {

// On a 960 px room: keys 96 px, the row's centre at y 330, the action row at y 459.
constexpr double kRowY = 330, kActionY = 459;
double action_x(int k) { return 480 + (k - 2) * 99; }  // 0 set, 1 shift, 2 space, 3 delete, 4 enter

class SpinpadTest : public OptionsRoomTest {
 protected:
  spinpad_board& open() {
    spinpad_load();
    step();
    return *rt::find<spinpad_board>();
  }
  spinpad_board& board() { return *rt::find<spinpad_board>(); }
  void tap(double x, double y) {
    g().mouse_press(x, y);
    step();
    g().mouse_release(x, y);
    step();
  }
  // Presses at x0 and moves by dx a step to x1 (both in the key row), then releases.
  void drag(double x0, double x1, double dx, double y = kRowY) {
    g().mouse_press(x0, y);
    step();
    double x = x0;
    while (std::fabs(x1 - x) > 1e-9) {
      x = x1 > x ? std::min(x + dx, x1) : std::max(x - dx, x1);
      move(x, y);
    }
    move(x, y);  // held still a step: no coasting after the release
    g().mouse_release(x, y);
    step();
  }
  // The same, released while moving: the ring coasts on at the last speed.
  void flick(double x0, double x1, double dx) {
    g().mouse_press(x0, kRowY);
    step();
    for (double x = x0 + dx; x <= x1; x += dx) move(x, kRowY);
    g().mouse_release(x1, kRowY);
    step();
  }
  void move(double x, double y) {
    ASSERT_TRUE(g().run("mouse_press " + std::to_string(x) + " " + std::to_string(y)));
    step();
  }
  // The ring is one chain: sorted, its keys stand 99 px apart, and the key order is cyclic.
  static void expect_one_ring(const spinpad_board& b) {
    const int n = static_cast<int>(b.key_count);
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int c) { return b.key_x[a] < b.key_x[c]; });
    for (int k = 1; k < n; ++k) {
      EXPECT_NEAR(b.key_x[order[k]] - b.key_x[order[k - 1]], 99, 1e-6);
      EXPECT_EQ(order[k], (order[k - 1] + 1) % n);
    }
    EXPECT_EQ(order[n - 1], static_cast<int>(b.key_border_right));
    EXPECT_EQ(order[0], static_cast<int>(b.key_border_left));
  }
};

TEST_F(SpinpadTest, ATapTypesTheKeyUnderItAndShiftActsOnOneLetter) {
  spinpad_board& b = open();
  EXPECT_EQ(b.key_w, 96);
  EXPECT_EQ(b.key_x[0], 480);    // "a" at the centre
  EXPECT_EQ(b.key_x[25], 381);   // "z" just left of it
  tap(480, kRowY);
  EXPECT_EQ(spinpad_get_acu_string(), "a");
  tap(action_x(1), kActionY);  // shift
  EXPECT_EQ(b.key_cap_type, spinpad_upper);
  step();
  EXPECT_TRUE(g().drew_text("A"));
  tap(480 + 99, kRowY);  // "B"
  EXPECT_EQ(spinpad_get_acu_string(), "aB");
  EXPECT_EQ(b.key_cap_type, spinpad_lower);
  tap(480 - 99, kRowY);
  EXPECT_EQ(spinpad_get_acu_string(), "aBz");
  // The preview shows while the finger holds a key.
  g().mouse_press(480, kRowY);
  step();
  EXPECT_EQ(b.key_selected_show, 1);
  EXPECT_EQ(b.key_selected_string, "a");
  g().mouse_release(480, kRowY);
  step();
  EXPECT_EQ(b.key_selected_show, 0);
}

TEST_F(SpinpadTest, SpaceAndDeleteEditTheTextAndAreReportedEvenWhenTheyChangeNothing) {
  open();
  g().mouse_press(action_x(2), kActionY);  // space on an empty text
  step();
  EXPECT_EQ(spinpad_is_clicked(), 1);
  EXPECT_EQ(spinpad_get_acu_string(), "");
  g().mouse_release(action_x(2), kActionY);
  step();
  EXPECT_EQ(spinpad_is_clicked(), 0);
  tap(480, kRowY);
  tap(action_x(2), kActionY);
  EXPECT_EQ(spinpad_get_acu_string(), "a ");
  tap(action_x(3), kActionY);
  tap(action_x(3), kActionY);
  tap(action_x(3), kActionY);  // delete on an empty text does nothing
  EXPECT_EQ(spinpad_get_acu_string(), "");
}

TEST_F(SpinpadTest, ADragMovesTheRingAndTypesNothingAShortOneTypesItsKey) {
  spinpad_board& b = open();
  drag(480, 489, 3);  // 9 px
  EXPECT_EQ(spinpad_get_acu_string(), "");
  EXPECT_EQ(b.key_x[0], 489);
  drag(489, 497, 2);  // 8 px: a tap that moved a little
  EXPECT_EQ(spinpad_get_acu_string(), "a");
  EXPECT_EQ(b.key_x[0], 489);
  // A drag that leaves the band up or down slides on until the release.
  g().mouse_press(489, kRowY);
  step();
  move(520, kRowY);
  move(560, 120);
  move(600, 520);
  EXPECT_EQ(b.slide_on, 1);
  EXPECT_EQ(b.board_slide_count, 111);
  g().mouse_release(600, 520);
  step();
  EXPECT_EQ(b.board_slide_count, 0);
  EXPECT_GE(b.key_x[0], 489 + 111);  // committed, and coasting on at the drag's last speed
  EXPECT_EQ(spinpad_get_acu_string(), "a");
  expect_one_ring(b);
}

TEST_F(SpinpadTest, AFlickCoastsAndWrapsAPressStopsItAndTypesOnlyWhenItWasSlow) {
  spinpad_board& b = open();
  flick(100, 910, 30);  // a fast flick to the right
  EXPECT_NEAR(b.board_slide_auto_count, 29.8, 1e-6);  // coasting from the release on
  step(20);
  EXPECT_NEAR(b.board_slide_auto_count, 29.8 - 0.2 * 20, 1e-6);
  expect_one_ring(b);
  // A press while it coasts faster than 8 px a step stops it and types nothing.
  tap(480, kRowY);
  EXPECT_EQ(b.board_slide_auto_count, 0);
  EXPECT_EQ(spinpad_get_acu_string(), "");
  // Slower than 8: the press stops it and types the key under it.
  b.board_slide_auto_count = -5;
  step();
  const double x0 = b.key_x[0];
  int under = -1;
  for (int i = 0; i < 26; ++i)
    if (480 >= b.key_x[i] - 48 && 480 < b.key_x[i] + 48) under = i;
  ASSERT_GE(under, 0);
  const std::string key = b.key_char(under);
  tap(480, kRowY);
  EXPECT_EQ(b.key_x[0], x0);  // stopped by the press
  EXPECT_EQ(b.board_slide_auto_count, 0);
  EXPECT_EQ(spinpad_get_acu_string(), key);
  // Coasting ends after at most 150 steps.
  flick(100, 910, 30);
  step(151);
  EXPECT_EQ(b.board_slide_auto_count, 0);
  expect_one_ring(b);
}

TEST_F(SpinpadTest, TheSetToggleShowsTheSignsAndTheNumberSignTypesItsEscapedForm) {
  spinpad_board& b = open();
  tap(action_x(1), kActionY);  // shift first: the case stays over the toggle
  tap(action_x(0), kActionY);
  EXPECT_EQ(b.key_char_1, spinpad_signs);
  EXPECT_EQ(b.key_count, 29);
  EXPECT_EQ(b.key_x[0], 480);
  EXPECT_EQ(b.key_cap_type, spinpad_upper);
  step();
  EXPECT_TRUE(g().drew_text("0"));
  // Bring the number sign (key 11) to the centre: 11 keys of 99 px to the left.
  drag(900, 100, 25);
  drag(800, 511, 25);
  ASSERT_NEAR(b.key_x[11], 480, 1e-6);
  expect_one_ring(b);
  step();
  EXPECT_TRUE(g().drew_text("\\#"));  // drawn as a number sign
  tap(480, kRowY);
  EXPECT_EQ(spinpad_get_acu_string(), "\\#");
  tap(action_x(3), kActionY);
  EXPECT_EQ(spinpad_get_acu_string(), "\\");
  tap(action_x(0), kActionY);
  EXPECT_EQ(b.key_char_1, spinpad_letters);
  EXPECT_EQ(b.key_x[0], 480);
}

TEST_F(SpinpadTest, TheNameWindowTypesThroughTheCarouselCutToItsLimitAndEnterStoresTheHostsText) {
  rt::set_os_type(rt::os_android);
  prof().player_name = "Kel";
  hooks::open_name_entry(global.gui_w / 2, 30, 0);
  step();
  player_name_entry& w = *rt::find<player_name_entry>();
  g().click(global.gui_w / 2, 30 + 125);
  ASSERT_EQ(global.virtual_keyboard_active, 1);
  EXPECT_EQ(prof().keyboard_system, keyboard_carousel);
  ASSERT_EQ(rt::instance_number<spinpad_board>(), 1);
  step();
  EXPECT_EQ(spinpad_get_acu_string(), "Kel");  // pre-filled through the mailbox, a step later
  for (int k = 0; k < 14; ++k) tap(480, kRowY);
  EXPECT_EQ(w.temporary_text, "Kelaaaaaaaaaaaa");
  step();
  EXPECT_EQ(spinpad_get_acu_string(), "Kelaaaaaaaaaaaa");  // handed back cut
  // Enter stores the host's text, not the board's.
  board().spinpad_acu_string = "something else entirely";
  tap(action_x(4), kActionY);
  EXPECT_EQ(rt::instance_number<spinpad_board>(), 0);
  EXPECT_EQ(global.virtual_keyboard_active, 0);
  EXPECT_EQ(prof().keyboard_system, keyboard_none);
  EXPECT_EQ(saved_text("settings", "player_name"), "Kelaaaaaaaaaaaa");
  EXPECT_EQ(prof().player_name, "Kelaaaaaaaaaaaa");
}

}  // namespace
}  // namespace game

// The HUD: its copy of the run values, the texts and pieces it draws, the upgrade column with
// its tooltip, and the controls help.
#include <string>
#include <vector>

#include "run/flight_fixture.h"
#include "workshop/upgrades.h"

namespace game {
namespace {

// The tests drive a live run with step(), write to the run controller, the astronaut or the
// profile between frames, and then check the HUD's own fields and the records in rt::draw_log(). A
// written value shows up after a following step, because the HUD copies and draws within a frame.
// Ownership is set before start_run(), so the run begins with those upgrades in place.
std::vector<std::string> texts_drawn() {
  std::vector<std::string> out;
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Text) out.push_back(r.text);
  return out;
}
bool drew(const std::string& t) {
  for (const auto& s : texts_drawn())
    if (s == t) return true;
  return false;
}
// Gives the first match, or null when the text was not drawn. The pointer leads into the draw log
// itself, so read it before the next step().
const rt::DrawRecord* text_record(const std::string& t) {
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Text && r.text == t) return &r;
  return nullptr;
}

class Hud : public FlightTest {
 protected:
  // Sets only the purchase flags; the limits derived from them are recomputed by upgrade_init(),
  // which the heart test calls itself.
  void own(std::initializer_list<int> ids) {
    for (int id : ids) prof().upgrade_purchased[id] = 1;
  }
};

TEST_F(Hud, HiddenUntilTheRunStartsThenCopiesTheRun) {
  step(5);
  EXPECT_EQ(hud().draw_gui, 0);
  EXPECT_TRUE(texts_drawn().empty());
  start_run();
  step();
  EXPECT_EQ(hud().draw_gui, 1);
  EXPECT_EQ(hud().status_gameplay, 2);
  EXPECT_EQ(hud().air_avail, gm().air_avail);
  EXPECT_EQ(hud().health_left, 3);
  EXPECT_EQ(hud().boost_avail, astro()->boost_avail);
  EXPECT_TRUE(drew("53m"));
  EXPECT_TRUE(drew("0"));
  // Inside a habitat the boost bar shows full and the hit warning is gone.
  gm().status_gameplay = 3;
  gm().building_inside_id = 1;
  // 10 lies far below the maximum, so a HUD that merely copied the astronaut's boost would fail
  // the next check.
  astro()->boost_avail = 10;
  step();
  EXPECT_EQ(hud().boost_avail, global.boost_avail_max);
  // From the run's end on the HUD is hidden.
  gm().status_gameplay = 5;
  step();
  EXPECT_EQ(hud().draw_gui, 0);
}

TEST_F(Hud, GemPointsOutlinedWithTheBadgeBesideThem) {
  start_run();
  gm().parts_taken = 1234;
  gm().multiplier_precount = 4;  // x1: no badge
  step();
  int copies = 0;
  for (const auto& s : texts_drawn()) copies += s == "1234";
  EXPECT_EQ(copies, 7);  // six white copies and the black text
  EXPECT_FALSE(drew("1x"));
  // One more count crosses the border: 4 still means x1, 5 means x2. Two frames are given for the
  // new multiplier to reach the HUD and be drawn.
  gm().multiplier_precount = 5;
  step();
  step();
  EXPECT_EQ(hud().multiplier_value, 2);
  const auto* badge = text_record("2x");
  ASSERT_NE(badge, nullptr);
  EXPECT_DOUBLE_EQ(badge->x, 360 + hud().parts_taken_w + 25);
}

TEST_F(Hud, UpgradeColumnWithoutGapsAndItsTooltip) {
  own({5});
  start_run();
  step(150);  // back on the floor: the camera is down, the slide-in settles, the column locks
  EXPECT_EQ(hud().upgrade_gui_lock, 1);
  EXPECT_EQ(hud().upgrades_purchased, 1);
  // Slots count from 1, while the stored index is the upgrade id less one, so id 5 gives 4.
  EXPECT_EQ(hud().upgrade_draw_index[1], 4);
  EXPECT_EQ(hud().upgrade_draw_x[1], 10);
  EXPECT_EQ(hud().upgrade_draw_y[1], 80);
  EXPECT_EQ(hud().upgrade_draw_color[1], rt::make_color_rgb(204, 217, 153));
  // A press on the icon shows its two title words for 5 seconds.
  rt::input_feed::mouse_move_gui(20, 95);
  rt::input_feed::mouse_button(0, rt::mb_left, true);
  step();
  rt::input_feed::mouse_button(0, rt::mb_left, false);
  step();
  EXPECT_EQ(hud().tooltip_upgrade, 5);
  EXPECT_EQ(hud().tooltip_upgrade_line1, "energy");
  EXPECT_EQ(hud().tooltip_upgrade_line2, "shield");
  EXPECT_EQ(hud().tooltip_y, 80 + 41 - 25);
  EXPECT_TRUE(drew("energy"));
  step(5 * 60);
  EXPECT_EQ(hud().tooltip_upgrade, 0);
  EXPECT_EQ(hud().tooltip_upgrade_line1, "");
}

TEST_F(Hud, BothTwinsGiveOnePermanentIconAndTheTooltipOfThePermanentOne) {
  // 2 and 8 are the twins: they share index 1 in one slot, so three owned ids make two icons. The
  // slot's grey and its tooltip belong to 8.
  own({2, 8, 6});
  start_run();
  step(150);
  EXPECT_EQ(hud().upgrades_purchased, 2);
  EXPECT_EQ(hud().upgrade_draw_index[1], 1);
  EXPECT_EQ(hud().upgrade_draw_color[1], rt::make_color_rgb(204, 204, 204));
  EXPECT_EQ(hud().upgrade_draw_index[2], 5);
  EXPECT_EQ(hud().upgrade_draw_y[2], 121);
  rt::input_feed::mouse_move_gui(20, 95);
  rt::input_feed::mouse_button(0, rt::mb_left, true);
  step();
  // The id is set in the frame of the press; the words are checked one frame later.
  EXPECT_EQ(hud().tooltip_upgrade, 8);
  step();
  EXPECT_EQ(hud().tooltip_upgrade_line1, "extra");
  EXPECT_EQ(hud().tooltip_upgrade_line2, "heart");
}

TEST_F(Hud, UnknownTooltipSaysFailed) {
  start_run();
  step();
  upgrade_tooltip(99);
  step();
  EXPECT_EQ(hud().tooltip_upgrade_line1, "failed");
}

TEST_F(Hud, HeartsFromTheRightAndTheFourthAtItsPlace) {
  own({8});
  // Must follow own(): it turns the owned 8 into a fourth heart.
  upgrade_init(1);
  start_run();
  gm().health_left = 2;
  step(40);
  std::vector<const rt::DrawRecord*> hearts;
  const int spr = rt::sprite_id("spr_heart");
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Sprite && r.asset == spr && spr >= 0) hearts.push_back(&r);
  if (spr < 0) GTEST_SKIP() << "spr_heart is not built yet";
  ASSERT_EQ(hearts.size(), 4u);
  EXPECT_EQ(hearts[0]->x, global.gui_w - 7);
  EXPECT_EQ(hearts[0]->frame, 0);
  // With 2 hearts left the first two from the right are full (frame 0) and the third is empty
  // (frame 1).
  EXPECT_EQ(hearts[2]->frame, 1);
  EXPECT_EQ(hearts[3]->x, global.gui_w - 154);
}

TEST_F(Hud, ControlsHelpUntilOneRunScrollsTwoMetres) {
  global.show_keys = 1;
  start_run();
  step();
  EXPECT_EQ(hud().movement_keys, 1);
  EXPECT_EQ(hud().movement_keys_alpha, 1);
  EXPECT_TRUE(drew("A"));
  // A metre is 100 units, so 201 is just past the two-metre limit.
  gm().distance_traveled = 201;
  step();
  EXPECT_EQ(global.show_keys, 0);
  // The global flag drops at once, but the HUD keeps its help for 60 frames: still on after 59,
  // off after one more, then faded out within 50.
  step(59);
  EXPECT_EQ(hud().movement_keys, 1);
  step(1);
  EXPECT_EQ(hud().movement_keys, 0);
  step(50);
  EXPECT_NEAR(hud().movement_keys_alpha, 0, 1e-9);
}

TEST_F(Hud, RedFlashWhileTheScreenFillIsSet) {
  start_run();
  step();
  gm().health_screen_fill = 1;
  step();
  const int red = rt::make_color_rgb(185, 3, 41);
  bool flash = false;
  // Kind, colour and alpha must match in the same record, so another red shape or another
  // rectangle does not count.
  for (const auto& r : rt::draw_log())
    flash = flash || (r.kind == rt::DrawRecord::Rect && r.color == red && r.alpha == 0.75);
  EXPECT_TRUE(flash);
}

}  // namespace
}  // namespace game

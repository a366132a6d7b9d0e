// The gear window and its colour picker: the tabs and the grid, wearing and the unlock states,
// the scrolled grid, the worn colours gear_reset derives, the picker's cells and marker, the
// hidden random look, and what closing saves.
#include <algorithm>
#include <cmath>

#include "workshop_fixture.h"

namespace game {
namespace {

// The grid's squares and the picker, in screen pixels (the window's origin at (480, 31)).
constexpr double kListX = kWinX - 356, kListY = kWinY + 192;
constexpr double kPickerX = kWinX - 298, kPickerY = kWinY + 78;
const double kColourSquare[4][2] = {{kWinX + 192, kWinY + 100},
                                    {kWinX + 275, kWinY + 100},
                                    {kWinX + 194, kWinY + 371},
                                    {kWinX + 277, kWinY + 371}};

int rgb(int r, int gr, int b) { return rt::make_color_rgb(r, gr, b); }

class GearWindow : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    open_tile(0);
    ASSERT_NE(wardrobe(), nullptr);
  }
  gear& w() { return *wardrobe(); }
  // The middle of item i's square at the present scroll, kept inside the list where the square
  // shows only in part.
  double item_px(int i) { return w().square_x(i) + 69; }
  double item_py(int i) { return std::clamp(w().square_y(i) + 69, kListY + 5, kListY + 222 - 5); }
  void click_item(int i) { click(item_px(i), item_py(i)); }
  void click_tab(int tab) {
    click(kWinX + (tab == gear_tab_suits ? -189 : -378) + 90, kWinY + 130);
  }
  void click_colour_square(int k) { click(kColourSquare[k][0] + 30, kColourSquare[k][1] + 20); }
  // A press and release in cell [r, c] of the picker, (dx, dy) from the cell's corner.
  void click_cell(int r, int c, double dx = 20, double dy = 20) {
    click(kPickerX + 38 * (c - 1) + dx, kPickerY + 38 * (r - 1) + dy);
  }
  void click_ok() { click(kWinX - 80, kWinY + 391); }
};

TEST_F(GearWindow, OpensOnHelmetsWithTheWornGearAndColours) {
  EXPECT_EQ(w().bracket_active, gear_tab_helmets);
  EXPECT_EQ(w().menu_btn_active[gear_tab_helmets], 1);
  EXPECT_EQ(w().color_pick, color_slot_closed);
  EXPECT_EQ(w().list.range, 759);  // 20 helmets: ceil(20 / 3) x 138 - 207
  EXPECT_EQ(w().color_square_color[0], rgb(255, 255, 255));
  EXPECT_EQ(w().color_square_color[3], rgb(254, 68, 0));
  EXPECT_TRUE(g.drew_text("APPEARANCE"));
  EXPECT_TRUE(g.drew_text("HELMETS"));
  EXPECT_EQ(w().picker_color[6][9], rgb(254, 68, 0));
  EXPECT_EQ(w().picker_color[7][11], 0);
}

TEST_F(GearWindow, WearingANewHelmetMakesItSeenAndRecoloursTheLayers) {
  prof().gear_helmet_unlock_status[18] = 1;
  prof().picker_helmet_color_1 = rgb(29, 143, 255);
  prof().picker_helmet_color_2 = rgb(255, 0, 0);
  ASSERT_TRUE(g.run("wheel down 5"));  // the last rows into view
  click_item(18);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(prof().astro_helmet_number, 18);
  EXPECT_EQ(w().astro_helmet_number, 18);
  EXPECT_EQ(prof().gear_helmet_unlock_status[18], 2);
  // Helmet 18 takes the colours on layers 2 and 3; layer 1 stays white.
  EXPECT_EQ(prof().astro_helmet_color1, rgb(255, 255, 255));
  EXPECT_EQ(prof().astro_helmet_color2, rgb(29, 143, 255));
  EXPECT_EQ(prof().astro_helmet_color3, rgb(255, 0, 0));
  EXPECT_EQ(prof().helmet_layer_color_change_1, 2);
  // Helmet 3: layers 1 and 3, layer 2 white.
  prof().gear_helmet_unlock_status[3] = 2;
  ASSERT_TRUE(g.run("wheel up 5"));
  click_item(3);
  EXPECT_EQ(prof().astro_helmet_color1, rgb(29, 143, 255));
  EXPECT_EQ(prof().astro_helmet_color2, rgb(255, 255, 255));
  EXPECT_EQ(prof().astro_helmet_color3, rgb(255, 0, 0));
}

TEST_F(GearWindow, LockedSquaresTheFirstHalfSecondAndDragsWearNothing) {
  click_item(2);  // locked
  EXPECT_EQ(prof().astro_helmet_number, 1);
  EXPECT_FALSE(g.played("sound_button_press"));

  prof().gear_helmet_unlock_status[2] = 2;
  g.mouse_press(item_px(2), item_py(2));
  g.step(1);
  g.mouse_press(item_px(2), item_py(2) - 1);  // one pixel up while held
  g.step(1);
  g.mouse_release(item_px(2), item_py(2) - 1);
  g.step(1);
  EXPECT_EQ(prof().astro_helmet_number, 1);
  // The drag mark stays until the next press in the list.
  EXPECT_EQ(w().list.scroll_moving, 1);
  click_item(2);
  EXPECT_EQ(prof().astro_helmet_number, 2);

  g.tap("backspace");
  g.step(2);
  click(tile_px(0), kTilePy);
  g.step(3);
  click_item(1);
  EXPECT_FALSE(g.played("sound_button_press"));
}

TEST_F(GearWindow, TheStripTwoSquaresShareWearsTheHigherItem) {
  prof().gear_helmet_unlock_status[2] = 2;
  click(kListX + 136, item_py(1));  // x 135..138 of square 1 is x 0..3 of square 2
  EXPECT_EQ(prof().astro_helmet_number, 2);
}

TEST_F(GearWindow, TabsChooseAndBringTheListBackToTheTop) {
  ASSERT_TRUE(g.run("wheel down 2"));
  click_tab(gear_tab_suits);
  EXPECT_EQ(w().bracket_active, gear_tab_suits);
  EXPECT_EQ(w().menu_btn_active[gear_tab_suits], 1);
  EXPECT_EQ(w().list.range, 483);  // 14 suits
  EXPECT_EQ(w().list.scroll_y_pos, 0);
  ASSERT_TRUE(g.run("wheel down 1"));
  g.mouse_press(kWinX + 266, kWinY + 200);  // the preview's helmet chooses HELMETS
  g.step(1);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(w().bracket_active, gear_tab_helmets);
  EXPECT_EQ(w().list.scroll_y_pos, 0);
  g.mouse_release(kWinX + 266, kWinY + 200);
  g.step(1);
  click_tab(gear_tab_helmets);  // the active tab again: the sound, the top
  prof().gear_suit_unlock_status[5] = 1;
  click_tab(gear_tab_suits);
  click_item(5);
  EXPECT_EQ(prof().astro_suit_number, 5);
  EXPECT_EQ(prof().gear_suit_unlock_status[5], 2);
}

TEST_F(GearWindow, DragsAndTheWheelStopAtTheEndsOfTheRange) {
  g.mouse_press(kWinX - 150, 440);
  g.step(1);
  for (double y = 400; y >= -600; y -= 100) {
    g.mouse_press(kWinX - 150, y);
    g.step(1);
  }
  EXPECT_EQ(w().list.scroll_y_pos, -759);
  // The last row then ends 33 px above the list's bottom.
  EXPECT_EQ(w().square_y(19) + 138, kListY + 222 - 33);
  g.mouse_release(kWinX - 150, -600);
  g.step(1);
  click_tab(gear_tab_suits);
  ASSERT_TRUE(g.run("wheel down 4"));
  EXPECT_LT(w().list.scroll_handle_perc, 1);
  ASSERT_TRUE(g.run("wheel down 1"));
  EXPECT_EQ(w().list.scroll_y_pos, -483);
  ASSERT_TRUE(g.run("wheel down 3"));
  EXPECT_EQ(w().list.scroll_y_pos, -483);
}

// A square scrolled out of the list lies under the frame; a release there wears nothing.
TEST_F(GearWindow, SquaresActOnlyWhereTheyShowInTheList) {
  prof().gear_helmet_unlock_status[16] = 2;
  ASSERT_TRUE(g.run("wheel down 3"));  // row 6 (items 16..18) lies under the frame's bottom
  const double y = kListY + 222 + 15;
  ASSERT_GT(y, w().square_y(16));
  ASSERT_LT(y, w().square_y(16) + 138);
  click(item_px(16), y);
  EXPECT_EQ(prof().astro_helmet_number, 1);
}

TEST_F(GearWindow, ThePickerOpensOnEachSlotsColourAndTakesColoursAtOnce) {
  const int expected[4][2] = {{7, 1}, {1, 1}, {7, 3}, {6, 9}};
  for (int k = 0; k < 4; ++k) {
    click_colour_square(k);
    EXPECT_EQ(w().color_pick, k + 1) << k;
    EXPECT_EQ(w().color_row, expected[k][0]) << k;
    EXPECT_EQ(w().color_col, expected[k][1]) << k;
    click_ok();
    EXPECT_EQ(w().color_pick, color_slot_closed) << k;
  }
  click_colour_square(2);
  click_cell(4, 3, 3, 20);  // 3 px inside the cell's left edge: the dead strip
  EXPECT_EQ(prof().picker_suit_color_1, rgb(211, 210, 210));
  click_cell(4, 3, 10, 20);
  EXPECT_FALSE(g.played("sound_button_press"));
  EXPECT_EQ(prof().picker_suit_color_1, rgb(29, 143, 255));
  EXPECT_EQ(prof().astro_suit_color1, rgb(29, 143, 255));
  EXPECT_EQ(w().color_square_color[2], rgb(29, 143, 255));
  click_cell(5, 9);
  click_cell(1, 11);
  click_ok();
  EXPECT_EQ(prof().astro_suit_color1, rgb(255, 255, 0));
  EXPECT_EQ(w().color_pick, color_slot_closed);
}

TEST_F(GearWindow, WhileThePickerIsOpenTheRestTakesNoInputButTheWheel) {
  prof().gear_helmet_unlock_status[4] = 2;
  click_colour_square(0);
  click_tab(gear_tab_suits);
  EXPECT_EQ(w().bracket_active, gear_tab_helmets);
  click(kListX + 26, kListY + 197);  // helmet 4's square, left of the picker
  EXPECT_EQ(prof().astro_helmet_number, 1);
  click_colour_square(3);
  EXPECT_EQ(w().color_pick, color_slot_helmet_1);
  ASSERT_TRUE(g.run("wheel down 1"));
  EXPECT_NEAR(w().list.scroll_handle_perc, 0.2, 1e-12);
  // Taking a helmet colour while helmet 18 is worn recolours layer 2.
  prof().astro_helmet_number = 18;
  click_cell(2, 4);
  EXPECT_EQ(prof().astro_helmet_color2, rgb(0, 0, 254));
  EXPECT_EQ(prof().astro_helmet_color1, rgb(255, 255, 255));
}

TEST_F(GearWindow, AColourFromNoCellLeavesTheMarkerWhereItWas) {
  prof().picker_helmet_color_2 = rgb(1, 2, 3);  // edited by hand into the save file
  click_colour_square(1);
  EXPECT_EQ(w().color_row, 0);
  EXPECT_EQ(w().color_col, 0);
  EXPECT_EQ(w().color_pick, color_slot_helmet_2);
}

TEST_F(GearWindow, TheHiddenKeyPutsOnARandomLookEveryHalfSecond) {
  g.tap("r");
  g.step(30);
  g.tap("r");  // again 0.6 s after the first: the look waits a second from here
  g.step(58);
  EXPECT_EQ(prof().astro_suit_number, 1);
  EXPECT_EQ(prof().astro_helmet_number, 1);
  g.step(2);
  const double suit = prof().astro_suit_number, helmet = prof().astro_helmet_number;
  EXPECT_FALSE(suit == 1 && helmet == 1);
  EXPECT_EQ(prof().gear_suit_unlock_status[static_cast<int>(suit)], 2);
  EXPECT_EQ(prof().gear_helmet_unlock_status[static_cast<int>(helmet)], 2);
  EXPECT_EQ(w().alarm[gear_alarm_random], 30);
  g.step(30);  // the next look, and so on while the window is open
  EXPECT_EQ(w().alarm[gear_alarm_random], 30);
  // Every look is unlocked in the save file when the window closes.
  const int worn_suit = static_cast<int>(prof().astro_suit_number);
  g.tap("backspace");
  EXPECT_TRUE(saved("gear_suit_unlock_status_" + std::to_string(worn_suit) + "=2"));
  EXPECT_TRUE(saved("astro_suit_number=" + std::to_string(worn_suit)));
}

TEST_F(GearWindow, BackSavesTheGearAndKeepsTheHubExitClosesBoth) {
  prof().gear_suit_unlock_status[7] = 1;
  click_tab(gear_tab_suits);
  ASSERT_TRUE(g.run("wheel down 1"));  // the third row into view
  click_item(7);
  click_colour_square(3);
  click_cell(3, 3);  // RGB(0, 191, 254)
  click_ok();
  click(kBackPx, kBackPy);
  EXPECT_EQ(g.count("gear"), 0);
  EXPECT_EQ(g.count("workshop"), 1);
  EXPECT_TRUE(saved("astro_suit_number=7"));
  EXPECT_TRUE(saved("gear_suit_unlock_status_7=2"));
  EXPECT_TRUE(saved("picker_suit_color_2=" + std::to_string(rgb(0, 191, 254))));
  EXPECT_TRUE(saved("astro_suit_color2=" + std::to_string(rgb(0, 191, 254))));
  EXPECT_TRUE(saved("astro_helmet_color3=16777215"));
  EXPECT_FALSE(saved("gear_suit_unlock_status_2="));  // locked items are never written

  g.step(2);
  click(tile_px(0), kTilePy);
  g.step(kStartupFrames);
  g.tap("esc");
  EXPECT_EQ(g.count("gear"), 0);
  EXPECT_EQ(g.count("workshop"), 0);
}

}  // namespace
}  // namespace game

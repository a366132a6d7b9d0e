// The workshop hub: where it opens, its tiles, the ways it and its windows close, its badge and
// its new-items tag, and the inputs it does not take.
#include "campaign/hub_menu.h"
#include "campaign/orbit_menu.h"
#include "campaign/points_screen.h"
#include "campaign/press_helper.h"
#include "frame/save_file.h"
#include "run/game_main.h"
#include "workshop_fixture.h"

namespace game {
namespace {

using WorkshopHub = WorkshopTest;

TEST_F(WorkshopHub, TheHubMenusButtonOpensItInFrontWithTheModalFlag) {
  planet_menu* menu = rt::find<planet_menu>();
  ASSERT_NE(menu, nullptr);
  g.step(30);
  click(menu->btn_x[hub_workshop] + 80, menu->btn_y[hub_workshop] + 50);
  ASSERT_NE(hub(), nullptr);
  EXPECT_EQ(hub()->x, kWinX);
  EXPECT_EQ(hub()->y, kWinY);
  EXPECT_EQ(hub()->depth, menu->depth - 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  EXPECT_TRUE(g.drew_text("THE SHOP"));
  // The menu behind it takes no click now.
  click(menu->btn_x[hub_play] + 80, menu->btn_y[hub_play] + 40);
  EXPECT_EQ(menu->menu_click_active, 1);
}

TEST_F(WorkshopHub, OverThePointsScreenItStandsAHundredStepsInFront) {
  rt::find<game_main>()->status_gameplay = 5;
  ASSERT_TRUE(workshop_win());
  EXPECT_EQ(hub()->depth, rt::find<points_screen>()->depth - 100);
}

// In orbit: the ship menu's shop button opens it one step in front of the menu, which it holds
// back until Esc closes it.
TEST(WorkshopInOrbit, TheShipMenusButtonOpensItJustInFrontOfTheMenu) {
  kt::Game g;
  g.seed(8);
  g.write_file(kSaveFileName, save_wrap("[settings]\r\ntutorial_mode=0\r\n"
                                        "[progression]\r\ngame_progression_step=3\r\n"));
  g.start_room("room_space");
  g.step(2);
  menu_orbit* menu = rt::find<menu_orbit>();
  ASSERT_NE(menu, nullptr);
  auto press = [&](int b) {
    return press_sounded(g, menu->btn_x[b] + menu->btn_w[b] / 2,
                         menu->btn_y[b] + menu->btn_h[b] / 2);
  };
  EXPECT_TRUE(press(orbit_shop));
  const workshop* hub = rt::find<workshop>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->depth, menu->depth - 1);
  EXPECT_EQ(rt::find<settings>()->pop_window_active, 1);
  g.step(kStartupFrames);
  press(orbit_planets);
  EXPECT_EQ(g.count("planet_select"), 0);
  g.tap("esc");
  EXPECT_EQ(g.count("workshop"), 0);
  EXPECT_EQ(rt::find<settings>()->pop_window_active, 0);
  EXPECT_TRUE(press(orbit_planets));
  EXPECT_EQ(g.count("planet_select"), 1);
}

TEST_F(WorkshopHub, TilesWaitHalfASecondButTheClosesWorkAtOnce) {
  ASSERT_TRUE(workshop_win());
  g.step(2);
  click(tile_px(1), kTilePy);
  EXPECT_EQ(g.count("upgrades"), 0);
  g.tap("esc");
  EXPECT_EQ(g.count("workshop"), 0);
  EXPECT_EQ(prof().pop_window_active, 0);
  EXPECT_FALSE(g.played("sound_button_press"));

  ASSERT_TRUE(workshop_win());
  g.step(kStartupFrames);
  click(tile_px(1), kTilePy);
  EXPECT_EQ(g.count("upgrades"), 1);
  EXPECT_EQ(hub()->upgrades_window_active, 1);
}

TEST_F(WorkshopHub, EachTileOpensItsWindow) {
  const char* windows[] = {"gear", "upgrades", "avatar"};
  for (int i = 0; i < 3; ++i) {
    open_tile(i);
    EXPECT_EQ(g.count(windows[i]), 1) << i;
    g.tap("backspace");  // closes the window, not the hub
    g.step(2);
    EXPECT_EQ(g.count(windows[i]), 0) << i;
    EXPECT_EQ(g.count("workshop"), 1) << i;
    EXPECT_EQ(hub()->open_subwindow(), sub_none) << i;
    g.tap("backspace");  // now the hub
    EXPECT_EQ(g.count("workshop"), 0) << i;
  }
}

TEST_F(WorkshopHub, ExitClosesTheWindowAndTheHubInOneFrame) {
  open_tile(1);
  g.mouse_press(kExitPx, kExitPy);
  g.step(1);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(g.count("upgrades"), 0);
  EXPECT_EQ(g.count("workshop"), 0);
  EXPECT_EQ(prof().pop_window_active, 0);
}

TEST_F(WorkshopHub, BackClosesOnlyTheWindowAndDoesNothingWithoutOne) {
  open_hub();
  g.mouse_press(kBackPx, kBackPy);
  g.step(1);
  EXPECT_FALSE(g.played("sound_button_press"));
  g.mouse_release(kBackPx, kBackPy);
  g.step(1);
  EXPECT_EQ(g.count("workshop"), 1);

  click(tile_px(1), kTilePy);
  g.step(kStartupFrames);
  g.mouse_press(kBackPx, kBackPy);
  g.step(1);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(g.count("upgrades"), 0);
  EXPECT_EQ(hub()->upgrades_window_active, 1);  // until the hub's alarm a frame later
  g.mouse_release(kBackPx, kBackPy);
  g.step(1);
  EXPECT_EQ(hub()->upgrades_window_active, 0);
  EXPECT_EQ(g.count("workshop"), 1);
  EXPECT_EQ(prof().pop_window_active, 1);
}

TEST_F(WorkshopHub, NothingClosesWhileATextKeyboardIsOpen) {
  open_tile(2);
  global.virtual_keyboard_active = 1;
  click(kExitPx, kExitPy);
  click(kBackPx, kBackPy);
  g.tap("esc");
  g.tap("backspace");
  EXPECT_EQ(g.count("avatar"), 1);
  EXPECT_EQ(g.count("workshop"), 1);
  global.virtual_keyboard_active = 0;
  g.step(1);  // the keys of that time close nothing later
  EXPECT_EQ(g.count("avatar"), 1);
}

TEST_F(WorkshopHub, TheInteractKeyAndThePadDoNothing) {
  g.pad_connect();
  rt::room_restart();  // the pad counts from a room start
  g.step(2);
  ASSERT_EQ(global.gamepad_active, 1);
  open_hub();
  g.type("e");
  for (int button : {11, 12, 2}) {
    g.pad_press(button);
    g.step(1);
    g.pad_release(button);
    g.step(1);
  }
  EXPECT_EQ(g.count("workshop"), 1);
  EXPECT_EQ(hub()->open_subwindow(), sub_none);
}

TEST_F(WorkshopHub, TheBadgeCountsWhatTheWalletBuysEveryFrame) {
  prof().soul_points = 200;
  open_hub();
  EXPECT_EQ(hub()->upgrades_new, 0);
  EXPECT_FALSE(g.drew_text("6"));
  // Above the six single-use prices (1625 .. 4550) and below the levelled and permanent ones.
  prof().soul_points = 5000;
  g.step(1);
  EXPECT_EQ(hub()->upgrades_new, 6);
  EXPECT_TRUE(g.drew_text("6"));
  prof().soul_points = 4550;  // equal to the dearest single-use price: not counted
  g.step(1);
  EXPECT_EQ(hub()->upgrades_new, 5);
}

TEST_F(WorkshopHub, TheNewItemsTagShowsWhileAnItemIsNew) {
  open_hub();
  const int tags = g.sprites_drawn("spr_new_tag");
  prof().gear_suit_unlock_status[4] = 1;
  prof().gear_helmet_unlock_status[9] = 1;
  g.step(1);
  EXPECT_EQ(hub()->gear_count, 2);
  EXPECT_EQ(g.sprites_drawn("spr_new_tag"), tags + 1);
  prof().gear_suit_unlock_status[4] = 2;
  prof().gear_helmet_unlock_status[9] = 2;
  g.step(1);
  EXPECT_EQ(hub()->gear_count, 0);
  EXPECT_EQ(g.sprites_drawn("spr_new_tag"), tags);
}

TEST_F(WorkshopHub, AReleaseWhosePressBeganOutsideDoesNothing) {
  open_hub();
  g.mouse_press(5, 5);  // on the black around the window
  g.step(1);
  g.mouse_release(tile_px(0), kTilePy);
  g.step(2);
  EXPECT_EQ(g.count("gear"), 0);
}

}  // namespace
}  // namespace game

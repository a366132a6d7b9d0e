// The upgrades window: the bars that open on a click, the purchase with its rules and records,
// the scrolled list (drag, handle, wheel) and the bars that act only where they show.
#include <cmath>

#include "campaign/hooks.h"
#include "frame/texts.h"
#include "run/game_main.h"
#include "workshop/upgrades.h"
#include "workshop_fixture.h"

namespace game {
namespace {

class UpgradesWindow : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    open_tile(1);
    ASSERT_NE(shop(), nullptr);
  }
  // A point inside bar i at its place now (x from the window's centre), and its buy button.
  double bar_py(int i, double dy = 40) { return shop()->bar_y[i] + dy; }
  void click_bar(int i) { click(kWinX - 100, bar_py(i)); }
  void click_buy(int i) { click(kWinX + 280, bar_py(i, 90)); }
  double price(int i) { return shop()->catalogue.upgrade_cost[i]; }
};

TEST_F(UpgradesWindow, OpensWithEveryBarClosedAtTheTop) {
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(shop()->bar_open[i], 0) << i;
  EXPECT_EQ(shop()->list.scroll_y_pos, 0);
  EXPECT_EQ(shop()->bar_y[1], kWinY + 104);
  EXPECT_EQ(shop()->bar_y[2], kWinY + 104 + 81 + 8);
  EXPECT_EQ(shop()->depth, hub()->depth - 1);
  EXPECT_TRUE(g.drew_text("UPGRADES"));
  EXPECT_TRUE(g.drew_text("GEM DISCOVERY ( level 1 )"));
}

TEST_F(UpgradesWindow, ABarOpensOnTheReleaseAndOneAtATime) {
  g.mouse_press(kWinX - 100, bar_py(2));
  g.step(1);
  EXPECT_EQ(shop()->bar_open[2], 0);
  g.mouse_release(kWinX - 100, bar_py(2));
  g.step(1);
  EXPECT_EQ(shop()->bar_open[2], 1);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(shop()->bar_y[3], shop()->bar_y[2] + 125 + 8);
  click_bar(3);
  EXPECT_EQ(shop()->bar_open[2], 0);
  EXPECT_EQ(shop()->bar_open[3], 1);
}

TEST_F(UpgradesWindow, BuyingNeedsAWalletAbovePriceAndChargesWholeCredits) {
  // Position 3 is Larger Air Tank (single use), 1625 credits.
  click_bar(3);
  ASSERT_EQ(price(3), 1625);
  prof().soul_points = 1625;  // equal: the button shows, the click does nothing
  click_buy(3);
  EXPECT_EQ(prof().upgrade_purchased[1], 0);
  EXPECT_EQ(prof().soul_points, 1625);
  EXPECT_TRUE(g.drew_text("1,625"));

  prof().soul_points = 2000.4;  // a wallet left fractional by an older save
  click_buy(3);
  EXPECT_EQ(prof().upgrade_purchased[1], 1);
  EXPECT_EQ(prof().soul_points, 375);
  EXPECT_EQ(shop()->wallet_string, "375");
  EXPECT_TRUE(saved("upg_1=1"));
  EXPECT_TRUE(saved("soul_points=375"));
  EXPECT_EQ(shop()->bar_open[3], 1);
  // Bought: no price, no button; a click on its open bar keeps it open, buys nothing.
  prof().soul_points = 9000;
  click_buy(3);
  EXPECT_EQ(prof().soul_points, 9000);
  EXPECT_EQ(shop()->bar_open[3], 1);
  EXPECT_EQ(g.sprites_drawn("spr_upgrades_buy"), 0);
}

TEST_F(UpgradesWindow, APurchaseAppliesToTheRunAtOnce) {
  ASSERT_TRUE(g.run("wheel down 12"));  // the permanent Larger Air Tank (id 7) into view
  click_bar(9);
  prof().soul_points = 20000;
  click_buy(9);
  EXPECT_EQ(prof().upgrade_purchased[7], 1);
  EXPECT_EQ(global.air_avail_max, 125);
  EXPECT_EQ(rt::find<game_main>()->air_avail, 125);
}

TEST_F(UpgradesWindow, LevelledUpgradesClimbFiveLevelsToTheCheckMark) {
  prof().soul_points = 1e6;
  click_bar(1);  // Gem Discovery
  double last = 0;
  for (int level = 1; level <= 5; ++level) {
    EXPECT_TRUE(g.drew_text("GEM DISCOVERY ( level " + std::to_string(level) + " )")) << level;
    const double p = price(1);
    EXPECT_EQ(p, std::floor(3500 * 2.5 + 1450 * (level - 1))) << level;
    EXPECT_GT(p, last);
    last = p;
    click_buy(1);
    EXPECT_EQ(prof().upgrade_purchased[13], level);
    EXPECT_TRUE(saved("upg_13=" + std::to_string(level)));
  }
  EXPECT_TRUE(g.drew_text("GEM DISCOVERY"));
  EXPECT_EQ(g.sprites_drawn("spr_upgrades_buy"), 0);
  EXPECT_EQ(g.sprites_drawn("spr_upgrades_check_2"), 1);
  EXPECT_EQ(g.sprites_drawn("spr_upgrades_steps"), 5);
  const double wallet = prof().soul_points;
  click_buy(1);
  EXPECT_EQ(prof().soul_points, wallet);
  EXPECT_EQ(prof().upgrade_purchased[13], 5);
}

TEST_F(UpgradesWindow, ADragNeverCountsAsAClickButASidewaysMoveDoes) {
  const double y0 = bar_py(2);
  g.mouse_press(kWinX - 100, y0);
  g.step(1);
  g.mouse_press(kWinX - 100, y0 - 1);  // still held: the pointer moves one pixel up
  g.step(1);
  EXPECT_EQ(shop()->list.scroll_y_pos, -1);
  g.mouse_release(kWinX - 100, y0 - 1);
  g.step(1);
  EXPECT_EQ(shop()->bar_open[2], 0);

  g.mouse_press(kWinX - 200, y0);
  g.step(1);
  g.mouse_press(kWinX - 50, y0);
  g.step(1);
  g.mouse_release(kWinX - 50, y0);
  g.step(1);
  EXPECT_EQ(shop()->bar_open[2], 1);
}

TEST_F(UpgradesWindow, TheListFollowsTheDragAndStopsAtItsEnds) {
  g.mouse_press(kWinX, 440);
  g.step(1);
  g.mouse_press(kWinX, 140);
  g.step(1);
  EXPECT_EQ(shop()->list.scroll_y_pos, -300);
  EXPECT_NEAR(shop()->list.scroll_handle_perc, 300.0 / 1016, 1e-12);
  for (int k = 0; k < 4; ++k) {
    g.mouse_release(kWinX, 140);
    g.step(1);
    g.mouse_press(kWinX, 440);
    g.step(1);
    g.mouse_press(kWinX, 140);
    g.step(1);
  }
  EXPECT_EQ(shop()->list.scroll_y_pos, -1016);
  g.mouse_release(kWinX, 140);
  g.step(1);
  EXPECT_EQ(shop()->list.scroll_active, 0);
  // At the end of the list the last bar lies wholly inside the hole.
  const double hole_top = shop()->window_hole_y, hole_bottom = hole_top + 327;
  EXPECT_GE(shop()->bar_y[14], hole_top);
  EXPECT_LE(shop()->bar_y[14] + 81, hole_bottom);
}

TEST_F(UpgradesWindow, TheHandleAndTheWheelMoveTheList) {
  const double hx = shop()->list.handle_x, top = shop()->list.track_top;
  g.mouse_press(hx, top + 10);
  g.step(1);
  g.mouse_press(hx, top + 110);
  g.step(1);
  EXPECT_NEAR(shop()->list.scroll_handle_perc, 0.5, 1e-12);
  EXPECT_EQ(shop()->list.scroll_y_pos, -508);
  g.mouse_press(hx + 200, top + 500);  // far below the track: the handle stays
  g.step(1);
  EXPECT_NEAR(shop()->list.scroll_handle_perc, 0.5, 1e-12);
  g.mouse_release(kWinX, top + 300);  // let go over the window, below the handle's reach
  g.step(1);
  EXPECT_EQ(shop()->list.handle_clicked, 0);

  ASSERT_TRUE(g.run("wheel down 2"));
  EXPECT_NEAR(shop()->list.scroll_handle_perc, 0.6, 1e-9);
  EXPECT_NEAR(shop()->list.scroll_y_pos, -1016 * 0.6, 1e-6);
  ASSERT_TRUE(g.run("wheel down 30"));
  EXPECT_EQ(shop()->list.scroll_handle_perc, 1);
  ASSERT_TRUE(g.run("wheel up 40"));
  EXPECT_EQ(shop()->list.scroll_y_pos, 0);
}

// A bar scrolled out of the hole lies under the frame; a release there acts on nothing.
TEST_F(UpgradesWindow, BarsActOnlyWhereTheyShowThroughTheHole) {
  prof().soul_points = 1e6;
  click_bar(1);
  // The list two notches down: the upper part of Gem Discovery's buy button lies under the
  // frame, between the hub's buttons and the hole.
  ASSERT_TRUE(g.run("wheel down 2"));
  const double hidden_y = shop()->window_hole_y - 18;
  ASSERT_GT(hidden_y, shop()->bar_y[1] + 66);
  ASSERT_GT(hidden_y, kWinY + 5 + 65);  // below Back and Exit
  click(kWinX + 280, hidden_y);
  EXPECT_EQ(prof().upgrade_purchased[13], 0);
  EXPECT_EQ(prof().soul_points, 1e6);
  // The same where it shows.
  click(kWinX + 280, shop()->window_hole_y + 3);
  EXPECT_EQ(prof().upgrade_purchased[13], 1);
  // Two notches more: the next bar passes under the frame too, and does not open there.
  ASSERT_TRUE(g.run("wheel down 2"));
  ASSERT_GT(hidden_y, shop()->bar_y[2]);
  click(kWinX - 100, hidden_y);
  EXPECT_EQ(shop()->bar_open[1], 1);
  EXPECT_EQ(shop()->bar_open[2], 0);
}

// The long titles (a name with its level, or in Spanish) end clear of their price.
TEST_F(UpgradesWindow, EveryTitleEndsBeforeItsPrice) {
  const int title_font = rt::font_id("font_jls_24"), price_font = rt::font_id("font_arial_12B");
  auto width = [](int font, const std::string& text) {
    rt::draw_set_font(font);
    return rt::string_width(text);
  };
  for (double language : {0.0, 1.0}) {
    language_text(prof(), language, 0);
    click(kBackPx, kBackPy);
    g.step();
    click(tile_px(1), kTilePy);
    g.step(kStartupFrames);
    int checked = 0;
    for (int notch = 0; notch <= 20; ++notch) {
      ASSERT_TRUE(g.run("wheel down 1"));
      for (const rt::DrawRecord& t : rt::draw_log()) {
        if (t.kind != rt::DrawRecord::Text || t.asset != title_font) continue;
        for (const rt::DrawRecord& p : rt::draw_log()) {
          if (p.kind != rt::DrawRecord::Text || p.asset != price_font || p.y != t.y + 5) continue;
          EXPECT_LT(t.x + width(title_font, t.text) * t.xscale, p.x - width(price_font, p.text))
              << t.text;
          ++checked;
        }
      }
    }
    EXPECT_GT(checked, 14);
  }
}

TEST_F(UpgradesWindow, AClickInTheFirstHalfSecondDoesNothing) {
  g.tap("backspace");
  g.step(2);
  click(tile_px(1), kTilePy);
  g.step(5);
  click(kWinX - 100, shop()->bar_y[2] + 40);
  EXPECT_EQ(shop()->bar_open[2], 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The difficulty screen's upgrades button opens the window with no hub: it then holds the screen
// behind it and closes itself.
TEST_F(WorkshopTest, OpenedWithoutTheHubTheWindowClosesItself) {
  hooks::open_upgrades();
  ASSERT_NE(shop(), nullptr);
  EXPECT_EQ(prof().pop_window_active, 1);
  g.step(kStartupFrames);
  click(kWinX - 100, shop()->bar_y[2] + 40);
  EXPECT_EQ(shop()->bar_open[2], 1);
  g.mouse_press(kBackPx, kBackPy);
  g.step(1);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(shop(), nullptr);
  EXPECT_EQ(prof().pop_window_active, 0);
  g.mouse_release(kBackPx, kBackPy);
  hooks::open_upgrades();
  g.step(1);
  g.tap("esc");
  EXPECT_EQ(shop(), nullptr);
  EXPECT_EQ(prof().pop_window_active, 0);
}

}  // namespace
}  // namespace game

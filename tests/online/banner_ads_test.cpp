// The banner ad: shown only on Android with the network in use once the capsule has landed,
// placed on the display's bottom edge, hidden only after a show; the workshop's switch acts only
// in the planet room; and the screens' moments (the points screen, planet selection's close).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "campaign/tutorial.h"
#include "frame/globals.h"
#include "frame/outside_services.h"
#include "online/banner_ads.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/game_main.h"

namespace game {
namespace {

BannerExtension& banner() { return outside_services().banner; }

class BannerAds : public ::testing::Test {
 protected:
  kt::Game g;
  void start(rt::OsType os, const char* room = "room_planet") {
    g.system(os);
    game::tutorial_switch(0);  // a player past the tutorial
    g.start_room(room);
    g.step(1);
    ASSERT_EQ(rt::room_name(), room);
    outside_services_reset();
  }
};

TEST_F(BannerAds, ShowAddsAndPlacesTheBannerOnAndroidOnceLanded) {
  start(rt::os_android);
  ASSERT_EQ(global.AdMob, 1);
  global.planet_landed = 0;
  ads_show();
  EXPECT_EQ(banner().add_count, 0);
  global.planet_landed = 1;
  ads_show();
  EXPECT_EQ(banner().add_count, 1);
  EXPECT_EQ(banner().size_kind, 1);
  EXPECT_NE(outside_services_log().find("banner.add_banner " + global.bannerId + " 1"),
            std::string::npos);
  EXPECT_EQ(banner().x, rt::display_get_width() / 2.0 - 160 + 20);
  EXPECT_EQ(banner().y, rt::display_get_height() - 50);
  EXPECT_EQ(global.AdBanner_onscreen, 1);
  ads_show();  // shown again: added and moved again
  EXPECT_EQ(banner().add_count, 2);
  EXPECT_EQ(banner().move_count, 2);
}

TEST_F(BannerAds, ASizeTheNetworkCannotGiveYetCountsAsFifty) {
  start(rt::os_android);
  global.planet_landed = 1;
  banner().size_known = false;
  ads_show();
  EXPECT_EQ(banner().x, rt::display_get_width() / 2.0 - 25 + 20);
  EXPECT_EQ(banner().y, rt::display_get_height() - 50);
}

TEST_F(BannerAds, NoBannerAnywhereButAndroid) {
  for (rt::OsType os : {rt::os_ios, rt::os_winphone, rt::os_windows, rt::os_linux, rt::os_macosx}) {
    SCOPED_TRACE(os);
    start(os);
    global.planet_landed = 1;
    ads_show();
    upgrade_ads_onoff(1);
    ads_hide();
    EXPECT_EQ(banner().add_count + banner().move_count + banner().remove_count, 0);
    EXPECT_EQ(global.AdBanner_onscreen, 0);
  }
  start(rt::os_android);
  global.AdMob = 0;  // the browser build on Android
  global.planet_landed = 1;
  ads_show();
  EXPECT_EQ(banner().add_count, 0);
}

// Once a banner has been shown, every hide asks for a removal, even of a banner already gone.
TEST_F(BannerAds, HideRemovesOnlyAfterAShow) {
  start(rt::os_android);
  ads_hide();
  EXPECT_EQ(banner().remove_count, 0);
  global.planet_landed = 1;
  ads_show();
  ads_hide();
  ads_hide();
  EXPECT_EQ(banner().remove_count, 2);
}

TEST_F(BannerAds, TheWorkshopsSwitchActsInThePlanetRoomOnly) {
  start(rt::os_android, "room_space");
  global.planet_landed = 1;
  upgrade_ads_onoff(1);
  EXPECT_EQ(banner().add_count, 0);
  start(rt::os_android);
  global.planet_landed = 1;
  upgrade_ads_onoff(1);
  EXPECT_EQ(banner().add_count, 1);
  upgrade_ads_onoff(0);
  EXPECT_EQ(banner().remove_count, 1);
}

TEST_F(BannerAds, ButtonRowsKeepTheirPlace) {
  for (double y : {0.0, 354.0, 423.0, -12.5}) EXPECT_EQ(ads_displace_height(y), y);
}

// The screens' moments: the points screen's slide-in shows it; planet selection hides it when
// it opens from the points screen and shows it when it closes.
TEST_F(BannerAds, PointsScreenAndPlanetSelectionShowAndHideIt) {
  g.system(rt::os_android);
  g.seed(9);
  game::tutorial_switch(0);  // a player past the tutorial
  g.start_room("room_planet");
  ASSERT_TRUE(g.step_until("game_main.status_gameplay", "2", 400));
  EXPECT_EQ(global.planet_landed, 1);
  outside_services_reset();
  game_main& m = *rt::find<game_main>();
  m.status_escape = 2;
  m.status_gameplay = 5;
  g.step(3);
  EXPECT_EQ(banner().add_count, 1);
  for (int i = 0; i < 60 && g.num("points_screen.click_valid") != 1; ++i) g.step();
  const double x = 652 + 90, y = global.gui_h - 334 + 38;
  g.mouse_press(x, y);
  g.step();
  g.mouse_release(x, y);
  g.step();
  EXPECT_EQ(g.count("planet_select"), 1);
  EXPECT_EQ(banner().remove_count, 1);
  g.tap("backspace");
  EXPECT_EQ(g.count("planet_select"), 0);
  EXPECT_EQ(banner().add_count, 2);
}

}  // namespace
}  // namespace game

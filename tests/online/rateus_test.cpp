// The rate-us window: when the hub menu brings it (after every seventh lost run, on Android and
// Windows Phone only), and what its three answers and Esc save.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "campaign/hub_menu.h"
#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "online/rateus_window.h"
#include "online/score_server_fixture.h"
#include "platform/harness.h"
#include "platform/rt.h"

namespace game {
namespace {

// The game on that system at the hub menu of a return visit to the planet, the menu just made.
std::unique_ptr<kt::Game> hub_game(rt::OsType os) {
  auto g = std::make_unique<kt::Game>();
  g->system(os);
  score_test::start_at_planet_hub(*g);
  return g;
}

settings& prof() { return *rt::find<settings>(); }
double saved_rate_status() {
  ini_open_protect(kSaveFileName);
  const double v = rt::ini_read_real("settings", "rate_status", -1);
  ini_close_protect();
  return v;
}
// The menu's 2 s test has run.
void wait_for_the_test(kt::Game& g) { g.step(2 * rt::kRoomSpeed); }

TEST(RateUs, ComesAfterEverySeventhLostRunOnAndroidAndWindowsPhoneOnly) {
  const struct {
    const char* what;
    rt::OsType os;
    double deaths, rate_status;
    bool other_window, opens;
  } cases[] = {
      {"Android, 7th death", rt::os_android, 7, 1, false, true},
      {"Windows Phone, 14th death after a remind-me-later", rt::os_winphone, 14, 2, false, true},
      {"Android, past the count", rt::os_android, 8, 1, false, false},
      {"Android, never again", rt::os_android, 0, 0, false, false},
      {"Android, another window open", rt::os_android, 7, 1, true, false},
      {"iOS", rt::os_ios, 7, 1, false, false},
      {"a desktop", rt::os_linux, 7, 1, false, false},
  };
  for (const auto& k : cases) {
    auto g = hub_game(k.os);
    prof().death_count = k.deaths;
    prof().rate_status = k.rate_status;
    prof().pop_window_active = k.other_window ? 1 : 0;
    g->step(2 * rt::kRoomSpeed - 4);
    EXPECT_EQ(rt::find<rateus_window>(), nullptr) << k.what << ": not before 2 s";
    g->step(4);
    const rateus_window* w = rt::find<rateus_window>();
    EXPECT_EQ(w != nullptr, k.opens) << k.what;
    if (!w) continue;
    EXPECT_EQ(w->x, global.gui_w / 2) << k.what;
    EXPECT_EQ(w->y, 80) << k.what;
    EXPECT_EQ(w->depth, rt::find<planet_menu>()->depth - 1) << k.what;
    EXPECT_EQ(prof().pop_window_active, 1) << k.what;
    EXPECT_EQ(prof().rate_status, k.rate_status + 1) << k.what;
    EXPECT_EQ(saved_rate_status(), k.rate_status + 1) << k.what;
    g->step();
    EXPECT_TRUE(g->drew_text("RATE APP")) << k.what;
    EXPECT_TRUE(g->drew_text("Do you like Quorvel?")) << k.what;
    EXPECT_TRUE(g->drew_text("Please rate us in the App Store")) << k.what;
    EXPECT_EQ(g->sprites_drawn("spr_btn_rateus"), 1) << k.what;
  }
}

TEST(RateUs, EachAnswerClosesAndRateNowAndNoThanksEndTheAskingForGood) {
  const double x = 480, y = 80;  // the window's origin on a 960-wide GUI
  const struct {
    const char* what;
    rt::OsType os;
    double px, py;       // a press there (NaN: a key instead)
    const char* key;
    bool closes;
    double saved;        // rate_status in the save file afterwards
    bool store_page;     // the system's store page opened
  } cases[] = {
      {"rate now", rt::os_android, x + 100, y + 190, nullptr, true, 0, true},
      {"rate now (Windows Phone)", rt::os_winphone, x + 100, y + 190, nullptr, true, 0, true},
      {"no thanks", rt::os_android, x, y + 250, nullptr, true, 0, false},
      {"remind me later", rt::os_android, x - 60, y + 190, nullptr, true, 2, false},
      {"Esc", rt::os_android, NAN, NAN, "esc", true, 2, false},
      {"Backspace does nothing", rt::os_android, NAN, NAN, "backspace", false, 2, false},
      {"the picture outside the answers", rt::os_android, x - 200, y + 100, nullptr, false, 2,
       false},
      {"the edge of rate now", rt::os_android, x + 55, y + 190, nullptr, false, 2, false},
  };
  for (const auto& k : cases) {
    auto g = hub_game(k.os);
    ASSERT_EQ(global.gui_w, 960) << k.what;
    prof().death_count = 7;
    wait_for_the_test(*g);
    ASSERT_NE(rt::find<rateus_window>(), nullptr) << k.what;
    if (k.key) {
      g->tap(k.key);
    } else {
      g->click(k.px, k.py);
    }
    g->step();
    EXPECT_EQ(rt::find<rateus_window>() == nullptr, k.closes) << k.what;
    EXPECT_EQ(prof().pop_window_active, k.closes ? 0 : 1) << k.what;
    EXPECT_EQ(saved_rate_status(), k.saved) << k.what;
    const std::string page = rate_store_link();
    EXPECT_EQ(page.rfind("https://", 0), 0u) << k.what << ": " << page;
    EXPECT_EQ(rt::last_url_opened(), k.store_page ? page : "") << k.what;
    // The profile keeps the raised value until it is next made (the file counts from then on).
    EXPECT_EQ(prof().rate_status, 2) << k.what;
  }
}

TEST(RateUs, RateNowWithoutAStorePageOpensNothing) {
  auto g = hub_game(rt::os_linux);
  ASSERT_TRUE(g->run("call rateus_open\nframes 2"));
  ASSERT_NE(rt::find<rateus_window>(), nullptr);
  g->click(580, 270);
  g->step();
  EXPECT_EQ(rt::find<rateus_window>(), nullptr);
  EXPECT_EQ(rt::last_url_opened(), "");
  EXPECT_EQ(saved_rate_status(), 0);
}

}  // namespace
}  // namespace game

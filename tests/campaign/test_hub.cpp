// The planet hub menu between runs: when it comes, its buttons, keys and pad, the Play that opens
// the landed capsule, its texts and the new-record tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "campaign/hub_menu.h"
#include "campaign/planet_room_fixture.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/capsule.h"
#include "run/game_main.h"

namespace game {
namespace {

class HubMenu : public PlanetRoomTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_run(3));
    // The first landing of a visit opens the capsule by itself: no menu.
    EXPECT_EQ(g.count("planet_menu"), 0);
    // A return visit: the hero has landed once already.
    ASSERT_EQ(global.planet_landed, 1);
    return_visit();
    ASSERT_NE(rt::find<planet_menu>(), nullptr);
  }

  planet_menu& menu() { return *rt::find<planet_menu>(); }
  settings& prof() { return *rt::find<settings>(); }
  capsule& cap() { return *rt::find<capsule>(); }
  void click_button(int i) {
    g.mouse_press(menu().btn_x[i] + menu().btn_w[i] / 2, menu().btn_y[i] + menu().btn_h[i] / 2);
    g.step();
    g.mouse_release(0, 0);
  }
  void land() {  // the capsule's fall is over
    for (int i = 0; i < 200 && cap().open_ready != 1; ++i) g.step();
    ASSERT_EQ(cap().open_ready, 1);
  }
};

TEST_F(HubMenu, LayoutFollowsTheCentreOfTheScreen) {
  const double L = global.gui_w / 2 - 87, R = L + 93;
  const double want[7][4] = {{L, 25, 175, 72},  {L, 110, 84, 72},  {R, 110, 84, 72},
                             {L, 195, 84, 72},  {L, 280, 175, 109},
                             {L, global.gui_h - 142, 175, 87}, {R, 195, 84, 72}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(menu().btn_x[i], want[i][0]) << i;
    EXPECT_EQ(menu().btn_y[i], want[i][1]) << i;
    EXPECT_EQ(menu().btn_w[i], want[i][2]) << i;
    EXPECT_EQ(menu().btn_h[i], want[i][3]) << i;
  }
  EXPECT_EQ(menu().wallet_x, L + 95);
  EXPECT_EQ(menu().wallet_y, 280 + 61);
  EXPECT_EQ(g.num("game_main.status_gameplay"), 0);
}

// Play opens the capsule's door 1 s later; the door starts the run, and the menu fades away.
TEST_F(HubMenu, PlayOpensTheLandedCapsuleAndTheRunStarts) {
  land();
  click_button(hub_play);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(menu().menu_click_active, 0);
  EXPECT_EQ(cap().alarm[2], 60);
  g.step(19);
  ASSERT_NE(rt::find<planet_menu>(), nullptr);
  EXPECT_NEAR(menu().menu_alpha, 0.05, 1e-9);
  g.step();
  EXPECT_EQ(rt::find<planet_menu>(), nullptr);
  EXPECT_TRUE(g.step_until("game_main.status_gameplay", "2", 120));
}

// The ways into Play, and what blocks them.
TEST_F(HubMenu, PlayByInteractKeyOrPadAndNeverTwiceOrUnderAWindow) {
  struct Case {
    const char* how;
    bool pop_open;
    bool plays;
    bool sound;
  } cases[] = {
      {"key", false, true, true},  {"pad", false, true, false}, {"click", false, true, true},
      {"key", true, false, false}, {"pad", true, false, false}, {"click", true, false, false},
  };
  for (const Case& c : cases) {
    return_visit();
    ASSERT_NE(rt::find<planet_menu>(), nullptr);
    prof().pop_window_active = c.pop_open ? 1 : 0;
    const std::string how = c.how;
    if (how == "key") {
      g.type("e");
    } else if (how == "pad") {
      g.pad_connect();
      global.gamepad_active = 1;
      g.pad_press(11);
      g.step();
      g.pad_release(11);
    } else {
      click_button(hub_play);
    }
    EXPECT_EQ(menu().menu_click_active, c.plays ? 0 : 1) << how << c.pop_open;
    EXPECT_EQ(cap().alarm[2] > 0, c.plays) << how << c.pop_open;
    EXPECT_EQ(g.played("sound_button_press"), c.sound) << how << c.pop_open;
    global.gamepad_active = 0;
  }
}

TEST_F(HubMenu, AfterPlayNoSecondCommandIsTaken) {
  g.type("e");
  ASSERT_EQ(menu().menu_click_active, 0);
  click_button(hub_orbit);
  EXPECT_FALSE(g.played("sound_button_press"));
  EXPECT_EQ(g.num("fade_ctrl.fade_active"), 0);
}

TEST_F(HubMenu, OrbitFadesToTheSpaceRoom) {
  click_button(hub_orbit);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(menu().menu_click_active, 0);
  EXPECT_EQ(g.num("fade_ctrl.fade_action"), 14);
  for (int i = 0; i < 40 && rt::room_name() != "room_space"; ++i) g.step();
  EXPECT_EQ(rt::room_name(), "room_space");
}

TEST_F(HubMenu, PressOutsideEveryBoxDoesNothing) {
  const double L = global.gui_w / 2 - 87;
  const double points[][2] = {{L, 40}, {L + 84, 130}, {L + 88, 150}, {20, 300}, {L + 10, 100}};
  for (const auto& p : points) {
    g.mouse_press(p[0], p[1]);
    g.step();
    g.mouse_release(0, 0);
    EXPECT_FALSE(g.played("sound_button_press")) << p[0] << "," << p[1];
  }
  EXPECT_EQ(menu().menu_click_active, 1);
}

TEST_F(HubMenu, NewRecordTagFollowsMaxPointsNew) {
  const int tag = rt::sprite_id("spr_new_tag");
  const double tx = menu().btn_x[hub_leaderboards] + 86, ty = menu().btn_y[hub_leaderboards] - 2;
  auto tag_drawn = [&] {
    for (const auto& r : rt::draw_log())
      if (r.kind == rt::DrawRecord::Sprite && r.asset == tag && r.x == tx && r.y == ty) return true;
    return false;
  };
  g.step();
  EXPECT_FALSE(tag_drawn());
  prof().max_points_new = 1;
  g.step();
  EXPECT_TRUE(tag_drawn());
}

// The zone texts follow habitats_reached; the Spanish class line puts the letter last.
TEST_F(HubMenu, PlanetAndZoneTexts) {
  struct Case {
    double lang;
    int habitats;
    const char* zone;
    const char* count;
    const char* cls;
  } cases[] = {
      {0, 0, "START ZONE", "Zone 1 of 4", "Class H Planet"},
      {0, 1, "HABITAT 1", "Zone 2 of 4", "Class H Planet"},
      {1, 0, "COMIENZO", "Zona 1 of 4", "Planeta Clase H"},
      {1, 3, "HABITAT 3", "Zona 4 of 4", "Planeta Clase H"},
  };
  for (const Case& c : cases) {
    g.call("language_text", {rt::ScriptArg{false, c.lang, ""}, rt::ScriptArg{false, 0, ""}});
    rt::find<game_main>()->habitats_reached = c.habitats;
    g.step();
    EXPECT_TRUE(g.drew_text("ZEVUDAZI"));
    EXPECT_TRUE(g.drew_text(c.zone)) << c.zone;
    EXPECT_TRUE(g.drew_text(c.count)) << c.count;
    EXPECT_TRUE(g.drew_text(c.cls)) << c.cls;
  }
}

// A tip waits 2 s, fades in over 20 frames, stays 5 s, fades out, and the next follows 1 s later.
TEST_F(HubMenu, TipsRotateInOrder) {
  const double first = menu().tip_text_pos;
  EXPECT_EQ(menu().tip_text, tip_text(static_cast<int>(first)));
  g.step(117);
  EXPECT_EQ(menu().tip_alpha, 0);
  g.step(25);
  EXPECT_EQ(menu().tip_alpha, 1);
  EXPECT_TRUE(g.drew_text(menu().tip_text));
  // Over its shadow, outlined in the shadow's colour: eight copies 2 px around it, then the tip.
  std::vector<rt::DrawRecord> tip;
  for (const auto& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Text && d.text == menu().tip_text) tip.push_back(d);
  ASSERT_EQ(tip.size(), 10u);
  EXPECT_EQ(tip[0].color, menu().planet_color2);  // the shadow
  EXPECT_DOUBLE_EQ(tip[0].alpha, 0.5);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(tip[k].color, menu().planet_color2) << k;
    EXPECT_DOUBLE_EQ(std::max(std::fabs(tip[k].x - menu().tip_x), std::fabs(tip[k].y - menu().tip_y)), 2) << k;
  }
  EXPECT_EQ(tip[9].color, menu().planet_color);
  EXPECT_DOUBLE_EQ(tip[9].x, menu().tip_x);
  EXPECT_DOUBLE_EQ(tip[9].y, menu().tip_y);
  g.step(300 + 25);
  EXPECT_EQ(menu().tip_alpha, 0);
  EXPECT_EQ(menu().tip_text_pos, first == 8 ? 0 : first + 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The pictures of both screens: sizes that the hit boxes rely on, one frame per language where
// they carry words.
TEST(CampaignScreenArt, ButtonsCoverTheirHitBoxesInBothLanguages) {
  kt::Game g;
  g.start();
  struct Case {
    const char* name;
    int frames, w, h;
  } cases[] = {
      {"spr_btn_orbit", 2, 175, 72},          {"spr_btn_options_2", 1, 84, 72},
      {"spr_btn_leaderboards_3", 1, 84, 72},  {"spr_btn_planets_2", 1, 84, 72},
      {"spr_btn_alien", 1, 84, 72},           {"spr_btn_the_shop", 2, 175, 109},
      {"spr_btn_play_med", 2, 175, 87},       {"spr_btn_points_planets", 2, 185, 76},
      {"spr_btn_points_launch", 2, 175, 90},  {"spr_new_tag", 1, 26, 26},
      {"spr_separator", 1, 330, 14},          {"spr_quota_jewel_big", 1, 50, 50},
      {"spr_coin_big", 1, 38, 38},            {"spr_speckle", 2, 128, 128},
      {"spr_astro_body_silhoute", 2, 66, 118},
  };
  for (const Case& c : cases) {
    const int id = rt::sprite_id(c.name);
    ASSERT_GE(id, 0) << c.name;
    EXPECT_EQ(rt::sprite_get_number(id), c.frames) << c.name;
    EXPECT_EQ(rt::sprite_get_width(id), c.w) << c.name;
    EXPECT_EQ(rt::sprite_get_height(id), c.h) << c.name;
  }
  // The silhouette stands where the hero's body does.
  const int body = rt::sprite_number(10), sil = rt::sprite_id("spr_astro_body_silhoute");
  EXPECT_EQ(rt::sprite_get_xoffset(sil), rt::sprite_get_xoffset(body));
  EXPECT_EQ(rt::sprite_get_yoffset(sil), rt::sprite_get_yoffset(body));
}

}  // namespace
}  // namespace game

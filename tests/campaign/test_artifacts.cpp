// The artifacts: the gem factor of complete artifacts, what a run delivers with it, and the
// window that shows the pieces found (opened from the hub menu, closed by its exit button, Esc or
// Backspace only).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "campaign/artifacts.h"
#include "campaign/hub_menu.h"
#include "campaign/planet_room_fixture.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/game_main.h"
#include "run/run_end.h"

namespace game {
namespace {

class Artifacts : public PlanetRoomTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_run(3));
  }
  settings& prof() { return *rt::find<settings>(); }
  void parts(double p1, double p2, double p3) {
    prof().artifact_parts[1] = p1;
    prof().artifact_parts[2] = p2;
    prof().artifact_parts[3] = p3;
  }
  // The hub menu of a return visit, with the window opened from its button.
  void open_from_hub() {
    return_visit();
    planet_menu* m = rt::find<planet_menu>();
    ASSERT_NE(m, nullptr);
    g.mouse_press(m->btn_x[hub_artifacts] + 40, m->btn_y[hub_artifacts] + 36);
    g.step();
    popped = g.played("sound_pop");
    g.mouse_release(0, 0);
    g.step();
    ASSERT_NE(win(), nullptr);
  }
  artifacts* win() { return rt::find<artifacts>(); }
  bool popped = false;  // the window's pop-in sounded
  int lights() { return g.sprites_drawn("spr_alien_artifacts_light"); }
};

TEST_F(Artifacts, EachCompleteArtifactAddsTenPerCent) {
  const struct {
    double p1, p2, p3, factor;
  } cases[] = {{0, 0, 0, 1.0}, {9, 10, 0, 1.1}, {10, 0, 10, 1.2}, {10, 10, 10, 1.3}};
  for (const auto& c : cases) {
    parts(c.p1, c.p2, c.p3);
    EXPECT_NEAR(artifact_bonus(), c.factor, 1e-9) << c.p1 << c.p2 << c.p3;
  }
}

// The run's gems after the factor are what it scores and delivers: 10 gems with three complete
// artifacts deliver 13, 7 gems with artifacts 1 and 3 deliver 8.
TEST_F(Artifacts, ARunDeliversItsGemsTimesTheFactorRoundedDown) {
  const struct {
    double p1, p2, p3, gems, delivered;
  } cases[] = {{10, 10, 10, 10, 13}, {10, 0, 10, 7, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gems);
    return_visit();
    parts(c.p1, c.p2, c.p3);
    global.game_quota_mined = 0;
    game_main& m = *rt::find<game_main>();
    m.parts_taken = c.gems;
    m.status_escape = 2;
    game_over(1);
    EXPECT_EQ(m.end_parts_taken, c.delivered);
    EXPECT_EQ(global.game_quota_mined, c.delivered);
  }
}

TEST_F(Artifacts, TheWindowOverTheHubMenuShowsThePiecesFound) {
  open_from_hub();
  parts(0, 9, 10);
  EXPECT_EQ(prof().pop_window_active, 1);
  EXPECT_LT(win()->depth, rt::find<planet_menu>()->depth);
  EXPECT_TRUE(popped);
  const double h = rt::sprite_get_height(rt::sprite_id("spr_window_5")) + 21;
  EXPECT_EQ(win()->x, global.gui_w / 2);
  EXPECT_EQ(win()->y, global.gui_h / 2 - std::floor(h / 2));
  g.step();
  EXPECT_TRUE(g.drew_text("ALIEN ARTIFACTS"));
  EXPECT_TRUE(g.drew_text("0/10 parts"));
  EXPECT_TRUE(g.drew_text("9/10 parts"));
  EXPECT_TRUE(g.drew_text("10% bonus"));  // planet 3 is complete: its picture and bonus line
  EXPECT_EQ(g.sprites_drawn("spr_alien_artifacts"), 1);
  EXPECT_EQ(g.sprites_drawn("spr_alien_artifacts_parts_sml"), 2);
  EXPECT_EQ(lights(), 9 + 10);
  // Piece 9 of planet 2 is the fourth light of the second row.
  const double x = win()->x, y = win()->y;
  bool ninth = false;
  for (const rt::DrawRecord& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Sprite && r.asset == rt::sprite_id("spr_alien_artifacts_light") &&
        r.x == x - 60 + 26 * 3 && r.y == y + 300 + 26)
      ninth = true;
  EXPECT_TRUE(ninth);
  // The menu under the window takes nothing.
  g.type("e");
  EXPECT_EQ(rt::find<planet_menu>()->menu_click_active, 1);
}

TEST_F(Artifacts, ClosesOnItsExitButtonEscOrBackspaceOnly) {
  open_from_hub();
  const double x = win()->x, y = win()->y;
  g.click(x + 200, y + 200);  // inside the window, outside the exit button
  g.click(x + 325, y + 20);   // on the button's left edge: strict bounds
  g.pad_connect();
  global.gamepad_active = 1;
  g.pad_press(12);
  g.step();
  g.pad_release(12);
  ASSERT_NE(win(), nullptr);
  g.mouse_press(x + 370, y + 30);
  g.step();
  g.mouse_release(x + 370, y + 30);
  EXPECT_EQ(win(), nullptr);
  EXPECT_EQ(prof().pop_window_active, 0);
  for (const char* key : {"esc", "backspace"}) {
    artifacts_win();
    g.step();
    g.tap(key);
    EXPECT_EQ(win(), nullptr) << key;
  }
}

}  // namespace
}  // namespace game

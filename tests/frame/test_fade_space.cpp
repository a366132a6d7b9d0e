// The space room's scenes that the fades and delayed actions reach: the starfield, the title and
// travel warp, the orbit view and the spotlight, each drawn with shapes of our own.
#include <gtest/gtest.h>

#include "campaign/orbit_view.h"
#include "campaign/space_scene.h"
#include "frame/globals.h"
#include "test_fade_fixture.h"

namespace game {
namespace {

class SpaceTest : public FrameRoomTest {
 protected:
  static int count(rt::DrawRecord::Kind kind, bool gui = false) {
    int n = 0;
    for (const auto& d : rt::draw_log())
      if (d.kind == kind && d.gui == gui) ++n;
    return n;
  }
};

TEST_F(SpaceTest, TheSpaceRoomDrawsAStarfieldOnBlackWithTheTitleWarpAtStepOne) {
  enter_room("room_space");
  step(31);  // the tunnel shows once its last row sways right
  ASSERT_FALSE(rt::draw_log().empty());
  bool black = false;  // a black backdrop behind the stars
  for (const auto& d : rt::draw_log())
    if (!d.gui && d.kind == rt::DrawRecord::Rect && d.color == rt::c_black && d.x <= 0 &&
        d.x2 >= global.gui_w)
      black = true;
  EXPECT_TRUE(black);
  EXPECT_GE(count(rt::DrawRecord::Circle), space_main::kStars);
  ASSERT_EQ(rt::instance_number<space_warp>(), 1);  // campaign step 1: the title warp
  EXPECT_EQ(rt::find<space_warp>()->travel, 0);
  EXPECT_GE(count(rt::DrawRecord::Line), space_warp::kStreaks / 2);
  // The title warp never ends by itself.
  step(5 * rt::kRoomSpeed);
  EXPECT_EQ(rt::instance_number<space_warp>(), 1);
  EXPECT_EQ(fc().fade_action, 0);
}

TEST_F(SpaceTest, EachCampaignStepBuildsItsScene) {
  struct Case {
    int step;
    int warps, orbits, spotlights;
  } cases[] = {{1, 1, 0, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}, {5, 0, 1, 0}, {6, 0, 0, 1}, {7, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    rt::instance_destroy_all<space_warp>();
    rt::instance_destroy_all<space_orbit>();
    rt::instance_destroy_all<spotlight>();
    global.game_progression_step = c.step;
    game_progression_action(1, 0);
    EXPECT_EQ(rt::instance_number<space_warp>(), c.warps);
    EXPECT_EQ(rt::instance_number<space_orbit>(), c.orbits);
    EXPECT_EQ(rt::instance_number<spotlight>(), c.spotlights);
  }
  // Operation 0 moves the campaign and saves it.
  game_progression_action(0, 4);
  EXPECT_EQ(global.game_progression_step, 4);
  EXPECT_EQ(saved("progression", "game_progression_step", 0), 4);
}

TEST_F(SpaceTest, TheSpotlightDrawsTheHeroAndItsBlackScreenOverHim) {
  spotlight* sp = rt::instance_create<spotlight>(0, 0);
  step();
  const int hero = count(rt::DrawRecord::Sprite);
  EXPECT_GT(hero, 1);  // the cone of light and the hero
  sp->black_screen = 1;
  step();
  // The cover is the last thing it draws, over the hero.
  int last_sprite = -1, last_cover = -1;
  const auto& log = rt::draw_log();
  for (int k = 0; k < static_cast<int>(log.size()); ++k) {
    if (log[k].gui) continue;
    if (log[k].kind == rt::DrawRecord::Sprite) last_sprite = k;
    if (log[k].kind == rt::DrawRecord::Rect && log[k].color == rt::c_black && log[k].alpha == 1)
      last_cover = k;
  }
  EXPECT_GT(last_cover, last_sprite);
  EXPECT_GE(last_sprite, 0);
}

}  // namespace
}  // namespace game

// Level blocks: scrolling, the visibility border, the breathing glow and the pulse, the shape
// changes of J, U and K, and hit frames only while the astronaut flies.
#include <gtest/gtest.h>

#include "tests/run/course_fixture.h"

namespace runtest {
namespace {

using game::radiation_block;

class Blocks : public ::testing::Test {
 protected:
  void SetUp() override {
    run.start(1, 1, 21);
    // Clear the course's own blocks away so only the test's blocks count.
    for (auto* b : rt::all<radiation_block>()) rt::instance_destroy(b);
    park_astronaut();
  }
  void park_astronaut() {
    if (auto* a = run.astro()) {
      a->x = 900;
      a->y = 486;
      a->horz_speed = 0;
    }
  }
  // A block as the course builder makes it, with its art's top-left corner at (ax, ay).
  radiation_block* make(char letter, double ax, double ay, double angle = 0, double frame = 0) {
    const int spr = rt::sprite_id(game::block_sprite_name(letter));
    const double w = rt::sprite_get_width(spr), h = rt::sprite_get_height(spr);
    return game::radiation_block_create(ax + w / 2, ay + h / 2, ax, ay, letter, spr, angle, frame);
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) {
      park_astronaut();
      run.gm()->air_avail = 100;
      run.g.step(1);
    }
  }
  game_main& gm() { return *run.gm(); }
  CourseRun run;
};

TEST_F(Blocks, ScrollsWithTheWorldAndShowsOnceInsideItsBorder) {
  const int w = rt::sprite_get_width(rt::sprite_id("spr_infrared_C"));
  // Its centre exactly at -(w + 100): hidden and harmless until it passes the border.
  radiation_block* b = make('C', -(w + 100) - w / 2.0, 100);
  frames(1);
  EXPECT_EQ(b->visibility_border, -(w + 100));
  EXPECT_FALSE(b->visible);
  gm().distance_traveled += 1;
  gm().world_center += 1;
  frames(1);
  EXPECT_DOUBLE_EQ(b->x, -(w + 100) + 1);
  EXPECT_TRUE(b->visible);
  // Once shown it stays shown; past gui_w + 200 it is gone.
  const rt::InstId id = b->id();
  gm().distance_traveled += 960 + 200 + w + 100 - 1;
  frames(1);
  EXPECT_NE(rt::instance_by_id(id), nullptr);
  gm().distance_traveled += 1;
  frames(1);
  EXPECT_EQ(rt::instance_by_id(id), nullptr);
}

TEST_F(Blocks, GlowBreathesAndPulseStaysInItsBounds) {
  radiation_block* b = make('G', 200, 100);
  const double w = rt::sprite_get_width(b->sprite_index), h = rt::sprite_get_height(b->sprite_index);
  double lo_x = 2, lo_y = 2;
  int at_top_run = 0, longest_top = 0;
  double last_x = -1;
  int x_changes = 0;
  for (int k = 0; k < 1200; ++k) {
    frames(1);
    ASSERT_GE(b->rad_alpha, 0.7 - 1e-9);
    ASSERT_LE(b->rad_alpha, 0.9 + 1e-9);
    ASSERT_LE(b->image_xscale, 1 + 1e-12);
    ASSERT_LE(b->image_yscale, 1 + 1e-12);
    lo_x = std::min(lo_x, b->image_xscale);
    lo_y = std::min(lo_y, b->image_yscale);
    if (last_x >= 0 && b->image_xscale != last_x) ++x_changes;
    last_x = b->image_xscale;
    at_top_run = b->rad_alpha >= 0.9 - 1e-9 ? at_top_run + 1 : 0;
    longest_top = std::max(longest_top, at_top_run);
    EXPECT_EQ(b->sprite_index, rt::sprite_id("spr_infrared_G"));  // no shape change
  }
  EXPECT_GE(lo_x, (w - 15) / w - 1e-9);
  EXPECT_GE(lo_y, (h - 15) / h - 1e-9);
  EXPECT_NEAR(x_changes, 1200 / 4, 2);  // the scale steps every fourth frame
  EXPECT_GE(longest_top, 50);           // the glow pauses at 0.9 after its peaks
}

TEST_F(Blocks, JUAndKChangeShape) {
  struct Case {
    char letter;
    const char* first;  // from one frame after creation
    const char* grown;
    const char* base;
  };
  const Case cases[] = {{'J', "spr_infrared_J", "spr_infrared_D", "spr_infrared_J"},
                        {'U', "spr_infrared_U", "spr_infrared_U2", "spr_infrared_J"},
                        {'K', "spr_infrared_K", "spr_infrared_J", "spr_infrared_K"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter));
    radiation_block* b = make(c.letter, 200, 60);
    const double x0 = b->x;
    EXPECT_EQ(b->sprite_index, rt::sprite_id(c.letter == 'U' ? "spr_infrared_J" : c.first));
    frames(1);
    EXPECT_EQ(b->transform_exist, 1);
    EXPECT_EQ(b->sprite_index, rt::sprite_id(c.first));
    // The first change starts 4 seconds after the first alarm and switches 50 frames later.
    b->rad_alpha_on = 0;  // keep the glow's own pauses out of the timing
    b->rad_alpha_rotation_max = 99;
    frames(4 * 60 - 1);
    EXPECT_EQ(b->transform_on, 0);
    frames(1);
    EXPECT_EQ(b->transform_on, 1);
    // 50 frames of cross-fade (this one the first), the switch at the next step.
    frames(49);
    EXPECT_EQ(b->sprite_index, rt::sprite_id(c.first));
    EXPECT_NEAR(b->transform_alpha, 1, 1e-9);
    // While it fades, the incoming grown shape is drawn over it with its own frame, 1.
    bool incoming = false;
    for (const rt::DrawRecord& d : rt::draw_log())
      if (d.kind == rt::DrawRecord::Sprite && d.asset == rt::sprite_id(c.grown) && d.frame == 1 &&
          d.angle == 0)
        incoming = true;
    EXPECT_TRUE(incoming);
    frames(1);
    const int grown = rt::sprite_id(c.grown);
    EXPECT_EQ(b->sprite_index, grown);
    EXPECT_EQ(b->image_index, 1);
    EXPECT_EQ(b->transform_grow, 0);
    EXPECT_DOUBLE_EQ(b->x, x0);  // the horizontal centre holds
    EXPECT_DOUBLE_EQ(b->y, 60 + rt::sprite_get_height(grown) / 2.0);  // hangs from the anchor
    // The next change goes back to the base shape with frame 0.
    b->transform_on = 1;
    frames(51);
    EXPECT_EQ(b->sprite_index, rt::sprite_id(c.base));
    EXPECT_EQ(b->image_index, 0);
    EXPECT_DOUBLE_EQ(b->y, 60 + rt::sprite_get_height(rt::sprite_id(c.base)) / 2.0);
    rt::instance_destroy(b);
  }
}

TEST_F(Blocks, TheEndWallAndGenericBlocksNeverChangeShape) {
  const int x = rt::sprite_id("spr_infrared_X");
  radiation_block* b = game::radiation_block_create(300, 170, 300, 170, 'X', x, 0, 0);
  frames(400);
  EXPECT_EQ(b->transform_exist, 0);
  EXPECT_EQ(b->sprite_index, x);
  EXPECT_EQ(b->image_index, 0);
}

// A frame of contact is a hit frame only while the astronaut flies outside habitats, alive and
// unpaused; the shape turns with the block.
TEST_F(Blocks, HitFramesOnlyInFlight) {
  radiation_block* b = make('F', 400, 200);  // one cell: 440..520 x 240.5..321.5
  frames(2);
  ASSERT_TRUE(b->visible);
  game::astronaut* a = run.astro();
  struct Case {
    int status, inside, alive;
    int hit;
  };
  const Case cases[] = {{2, 0, 1, 1}, {3, 1, 1, 0}, {2, 0, 0, 0}, {0, 1, 1, 0}, {5, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.status));
    gm().status_gameplay = c.status;
    gm().building_inside_id = c.inside;
    a->astro_alive = c.alive;
    gm().astronaut_flying_03 = c.status == 2 && c.inside == 0 && c.alive;  // as the loop sets it
    a->x = 480;
    a->y = 300;
    gm().health_hit = 0;
    b->on_step();
    EXPECT_EQ(gm().health_hit, c.hit);
  }
  // Out of reach: no hit.
  a->x = 700;
  gm().health_hit = 0;
  b->on_step();
  EXPECT_EQ(gm().health_hit, 0);
}

}  // namespace
}  // namespace runtest

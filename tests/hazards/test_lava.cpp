// The lava lake of planet 1: its place, its band of hit frames, the eruption cycle with the
// camera quake and its reset, the drops, the sparks and the clean-up of the scenery.
#include <cmath>
#include <set>

#include "frame/globals.h"
#include "frame/spawn_seam.h"
#include "hazards/collision_multiple.h"
#include "hazards/lava.h"
#include "run/flight_fixture.h"
#include "run/scenery.h"

namespace game {
namespace {

class Lava : public FlightTest {
 protected:
  void before_start() override { global.game_planet = 1; }
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
    astro()->control_active = 0;
    park();
  }
  // The astronaut stands still at the floor far right of any lake, the world does not scroll.
  void park(double ax = 900, double ay = 486) {
    astronaut* a = astro();
    a->x = ax;
    a->y = a->y_prev = ay;
    a->vert_speed = gm().gravity_force;
    a->horz_speed = 0;
  }
  // One frame with the astronaut held at (ax, ay).
  void hold(double ax, double ay, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      park(ax, ay);
      gm().health_counter = 30;
      step();
    }
  }
  lava_block* lake(double lx) {
    return static_cast<lava_block*>(spawn_seam::spawn("lava_block", lx, 0));
  }
  static std::vector<lava_bullet*> drops() { return rt::all<lava_bullet>(); }
};

TEST_F(Lava, SitsOnTheBottomAndScrollsWithTheWorld) {
  lava_block* l = lake(-960);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->y, gm().gui_h + 11);
  EXPECT_EQ(l->y, 551);
  EXPECT_EQ(l->origin_x, -960);
  EXPECT_EQ(l->lava_backround_color, rt::make_color_rgb(157, 118, 111));
  // Its cells are 101 x 98 with four frames of animation.
  const int cell = rt::sprite_id("spr_lava_anim");
  EXPECT_EQ(rt::sprite_get_width(cell), 101);
  EXPECT_EQ(rt::sprite_get_height(cell), 98);
  EXPECT_EQ(rt::sprite_get_number(cell), 4);
  for (const char* name : {"spr_lava_side_cover", "spr_lava_lake_side", "spr_lava_bubble", "spr_lava_bullet"})
    EXPECT_GE(rt::sprite_id(name), 0) << name;
  gm().distance_traveled += 250;
  hold(900, 486);
  EXPECT_DOUBLE_EQ(l->x, -710);
  // Past the right edge by more than 100 px it goes.
  gm().distance_traveled += 960 + 710 + 101;
  hold(900, 486);
  EXPECT_EQ(rt::instance_number<lava_block>(), 0);
}

// Hit frames: the astronaut's origin strictly inside x + 66 .. x + 571 and y - 93 .. y, in flight
// outside habitats and alive; the banks and every other state are harmless.
TEST_F(Lava, BandOfHitFramesOnlyInFlightOutsideHabitats) {
  lava_block* l = lake(100);  // lava from 166 to 671, band from y 458 to 551
  struct Case {
    double ax, ay;
    int status, inside, alive;
    int hit;
  } cases[] = {
      {300, 486, 2, 0, 1, 1},  // walking over the lava
      {167, 486, 2, 0, 1, 1},  {670, 486, 2, 0, 1, 1},  {300, 459, 2, 0, 1, 1},
      {166, 486, 2, 0, 1, 0},  // exactly on the left edge of the lava
      {671, 486, 2, 0, 1, 0},  // exactly on the right edge
      {300, 458, 2, 0, 1, 0},  // exactly at y - 93
      {130, 486, 2, 0, 1, 0},  // on a bank
      {300, 300, 2, 0, 1, 0},  // high above
      {300, 486, 3, 1, 1, 0},  // inside a habitat
      {300, 486, 2, 1, 1, 0},  // building_inside_id set
      {300, 486, 0, 0, 1, 0},  // before the run
      {300, 486, 5, 0, 1, 0},  // after it
  };
  for (const Case& c : cases) {
    gm().status_gameplay = c.status;
    gm().building_inside_id = c.inside;
    astro()->astro_alive = c.alive;
    park(c.ax, c.ay);
    gm().health_hit = 0;
    l->on_step();  // the lake's own frame, at the spot and state of the case
    EXPECT_EQ(gm().health_hit, c.hit) << c.ax << "," << c.ay << " status " << c.status << " inside " << c.inside;
  }
  // A dead astronaut over the lava is not hurt either.
  gm().status_gameplay = 2;
  gm().building_inside_id = 0;
  astro()->astro_alive = 0;
  park(300, 486);
  gm().health_hit = 0;
  l->on_step();
  EXPECT_EQ(gm().health_hit, 0);
}

TEST_F(Lava, LavaCostsAHeartThroughTheHitCounter) {
  lake(100);
  const int hearts = gm().health_left;
  for (int i = 0; i < 40 && gm().health_left == hearts; ++i) {
    park(300, 486);
    step();
  }
  EXPECT_EQ(gm().health_left, hearts - 1);
}

// On screen and in flight: 1 s of quake (view x jitters within 2 px, view y walks), then a bubble
// that bursts on its 39th frame into drops at 45, 90 and 135 degrees; the camera is reset when
// the quake ends; the next quake 2 or 3 s after.
TEST_F(Lava, EruptionCycleQuakesThenBurstsAndResetsTheCamera) {
  lava_block* l = lake(100);
  hold(900, 486);  // the eruption timer's first firing: the quake starts
  EXPECT_EQ(l->shake_active, 1);
  std::set<double> xs;
  for (int i = 0; i < 59; ++i) {
    hold(900, 486);
    xs.insert(rt::view().x);
    EXPECT_LE(std::fabs(rt::view().x), 2);
    EXPECT_EQ(l->lava_bubble, 0);
  }
  EXPECT_GT(xs.size(), 2u);
  rt::view().y = 3;  // a quake that walked the camera down
  hold(900, 486);
  EXPECT_EQ(l->shake_active, 0);
  EXPECT_EQ(l->lava_bubble, 1);
  EXPECT_GE(l->bubble_pos_x, 106);
  EXPECT_LE(l->bubble_pos_x, 531);
  hold(900, 486);  // the quake timer's last firing
  EXPECT_EQ(rt::view().x, 0);
  EXPECT_EQ(rt::view().y, 0);
  const int next_quake = l->alarm[1];
  EXPECT_TRUE(next_quake > 110 && next_quake <= 180) << next_quake;
  // The burst on the bubble's 39th frame (its 1st was the quake's last).
  for (int frame = 3; frame < 39; ++frame) hold(900, 486);
  EXPECT_TRUE(drops().empty());
  hold(900, 486);
  ASSERT_EQ(drops().size(), 3u);
  std::set<double> angles;
  for (lava_bullet* b : drops()) {
    angles.insert(b->bullet_angle);
    EXPECT_EQ(b->x, l->x + l->bubble_pos_x);  // where the bubble stood, above the surface
    EXPECT_EQ(b->y, l->y - 98);
  }
  EXPECT_EQ(angles, (std::set<double>{45, 90, 135}));
  EXPECT_EQ(l->lava_bubble_scale, 1);
  EXPECT_EQ(l->lava_bubble, 0);
}

TEST_F(Lava, NoQuakeStartsOutsideFlightButARunningOneEndsWithItsBurst) {
  lava_block* l = lake(100);
  hold(900, 486);
  ASSERT_EQ(l->shake_active, 1);
  gm().status_gameplay = 3;  // into a habitat during the quake
  gm().building_inside_id = 1;
  for (int i = 0; i < 60; ++i) hold(900, 486);
  EXPECT_EQ(l->shake_active, 0);
  EXPECT_EQ(l->lava_bubble, 1);
  for (int i = 0; i < 39; ++i) hold(900, 486);
  EXPECT_EQ(drops().size(), 3u);
  // No new quake while inside, however long.
  for (int i = 0; i < 400; ++i) {
    hold(900, 486);
    ASSERT_EQ(l->shake_active, 0);
  }
}

TEST_F(Lava, OffScreenLakeOnlyWaits) {
  lava_block* l = lake(-400);  // left of the window (x > -159)
  for (int i = 0; i < 30; ++i) {
    hold(900, 486);
    EXPECT_EQ(l->shake_active, 0);
    EXPECT_EQ(l->lava_bubble, 0);
  }
  EXPECT_LE(l->alarm[1], 5);
}

TEST_F(Lava, TwoLakesShakeIndependently) {
  lava_block* a = lake(0);
  hold(900, 486);
  hold(900, 486, 20);
  lava_block* b = lake(400);
  hold(900, 486);
  EXPECT_EQ(a->shake_active, 1);
  EXPECT_EQ(b->shake_active, 1);
  hold(900, 486, 40);  // a's quake ends; b's goes on
  EXPECT_EQ(a->shake_active, 0);
  EXPECT_EQ(b->shake_active, 1);
}

// A lake that scrolls off in the middle of its quake puts the camera back.
TEST_F(Lava, LakeLeavingDuringItsQuakeResetsTheCamera) {
  lava_block* l = lake(100);
  hold(900, 486, 10);
  ASSERT_EQ(l->shake_active, 1);
  rt::view().y = 2;
  gm().distance_traveled += 2000;
  hold(900, 486);
  EXPECT_EQ(rt::instance_number<lava_block>(), 0);
  EXPECT_EQ(rt::view().x, 0);
  EXPECT_LE(rt::view().y, 0);
}

TEST_F(Lava, DropFliesStraightWithTheScrollAndHitsDirectly) {
  auto* b = rt::instance_create<lava_bullet>(300, 300);
  b->bullet_angle = 45;
  gm().distance_traveled += 5;  // the world scrolled 5 px in this frame
  hold(900, 486);
  EXPECT_NEAR(b->x, 300 + 10 * std::cos(M_PI / 4) + 5, 1e-6);
  EXPECT_NEAR(b->y, 300 - 10 * std::sin(M_PI / 4), 1e-6);
  // Above y -50 it goes.
  b->y = -45;
  b->bullet_angle = 90;
  hold(900, 486);
  EXPECT_EQ(rt::instance_number<lava_bullet>(), 0);

  // A drop on the astronaut: a direct hit, whatever the run's state.
  gm().status_gameplay = 3;
  gm().building_inside_id = 1;
  park(500, 300);
  auto* hit = rt::instance_create<lava_bullet>((astro()->bbox_left() + astro()->bbox_right()) / 2,
                                               (astro()->bbox_top() + astro()->bbox_bottom()) / 2 + 10);
  ASSERT_NE(hit, nullptr);
  const int hearts = gm().health_left;
  gm().multiplier_precount = 12;
  park(500, 300);
  step();
  EXPECT_EQ(rt::instance_number<lava_bullet>(), 0);
  EXPECT_TRUE(gm().health_counter == 0 || gm().health_left == hearts - 1);
  EXPECT_EQ(gm().multiplier_precount, 1);  // the multiplier starts again
}

TEST_F(Lava, SparksRiseTurnRedAndFade) {
  lava_block* l = lake(100);
  hold(900, 486, 5);
  std::vector<lava_spec*> sparks = rt::all<lava_spec>();
  ASSERT_EQ(sparks.size(), 1u);
  lava_spec* s = sparks[0];
  EXPECT_GE(s->x, l->x + 101);
  EXPECT_LE(s->x, l->x + 505);
  const double y0 = s->y;
  const rt::InstId id = s->id();
  EXPECT_EQ(s->spec_color, rt::make_color_rgb(240, 164, 32));
  int life = 0;
  while (rt::instance_by_id(id) && life < 60) {
    hold(900, 486);
    ++life;
    if (rt::instance_by_id(id) && life == 10) { EXPECT_NEAR(s->y, y0 - 7 * 10, 1e-9); }
    if (rt::instance_by_id(id) && life == 16) { EXPECT_EQ(s->spec_color, rt::make_color_rgb(204, 0, 0)); }
  }
  EXPECT_GE(life, 19);
  EXPECT_LE(life, 23);
  // One every 3 frames while the lake lives.
  EXPECT_GE(rt::instance_number<lava_spec>(), 6);
}

// Scenery over the lake's area goes while the lake is still ahead of the screen (x < 0), within
// 1 s; once its left edge is on screen nothing more is removed.
TEST_F(Lava, ClearsScenerySoLongAsItIsAheadOfTheScreen) {
  lava_block* l = lake(-700);  // area from x -684 to -80, y 420 to 551
  rt::Instance* in = enviro_item_create(5, -400, 500);
  rt::Instance* beside = enviro_item_create(5, 200, 500);
  ASSERT_NE(in, nullptr);
  const rt::InstId in_id = in->id(), beside_id = beside->id();
  hold(900, 486, 60);
  EXPECT_EQ(rt::instance_by_id(in_id), nullptr);
  EXPECT_NE(rt::instance_by_id(beside_id), nullptr);
  // Now on screen: a prop dropped into its area stays.
  gm().distance_traveled += 750;
  hold(900, 486);
  rt::Instance* late = enviro_item_create(5, l->x + 300, 500);
  const rt::InstId late_id = late->id();
  hold(900, 486, 130);
  EXPECT_NE(rt::instance_by_id(late_id), nullptr);
  EXPECT_EQ(l->cleanup_done, 1);
}

// Every instance that touches the rectangle (boxes, corners inclusive), in creation order,
// without the one left out.
TEST_F(Lava, CollisionRectangleMultipleListsEveryInstanceThatTouches) {
  rt::Instance* a = enviro_item_create(5, 100, 500);
  rt::Instance* b = enviro_item_create(5, 300, 500);
  rt::Instance* c = enviro_item_create(5, 700, 500);
  hold(900, 486);  // the props take their pictures
  ASSERT_GE(a->sprite_index, 0);
  const double right_of_b = b->bbox_right();
  // Only these three props in the room.
  for (enviro_item* other : rt::all<enviro_item>())
    if (other != a && other != b && other != c) rt::instance_destroy(other);
  std::vector<enviro_item*> hit = collision_rectangle_multiple<enviro_item>(0, 0, right_of_b, 540, false);
  ASSERT_EQ(hit.size(), 2u);
  EXPECT_EQ(hit[0], a);
  EXPECT_EQ(hit[1], b);
  EXPECT_EQ(collision_rectangle_multiple<enviro_item>(right_of_b + 1, 0, c->bbox_left() - 1, 540, false).size(), 0u);
  EXPECT_EQ(collision_rectangle_multiple<enviro_item>(0, 0, 960, 540, false, b).size(), 2u);
  EXPECT_EQ(collision_rectangle_multiple<enviro_item>(0, 0, 960, 540, true).size(), 3u);
  EXPECT_EQ(collision_rectangle_multiple<enviro_item>(0, 0, right_of_b, 540, true).size(), 2u);
}

}  // namespace
}  // namespace game

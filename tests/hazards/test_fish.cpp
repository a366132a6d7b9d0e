// The lamp fish of planet 2: the lure's swim, drift and dives, its flag on the run controller,
// the fish's leap and volley, the shots, the touch that opens a fight, and the fade after the
// fight with its reward.
#include <cmath>
#include <set>

#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/spawn_seam.h"
#include "frame/widgets.h"
#include "hazards/fish.h"
#include "run/flight_fixture.h"
#include "run/reward.h"

namespace game {
namespace {

class LampFish : public FlightTest {
 protected:
  void before_start() override { global.game_planet = 2; }
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
    astro()->control_active = 0;
    gm().habitats_reached = 1;
    hold();
  }
  // One frame with the astronaut parked high on the right, out of every leap, the world still.
  void hold(int frames = 1, double ax = 900, double ay = 60) {
    for (int i = 0; i < frames; ++i) {
      astronaut* a = astro();
      a->x = ax;
      a->y = a->y_prev = ay;
      a->vert_speed = gm().gravity_force;
      a->horz_speed = 0;
      gm().health_counter = 30;
      step();
    }
  }
  fish_light* lure(double lx = 0) {
    return static_cast<fish_light*>(spawn_seam::spawn("fish_light", lx, 0));
  }
  // A lure at the bottom of a dive, whose next frame sends up a fish; that fish.
  fish* fish_from(fish_light* l) {
    l->underwater = 1;
    l->fish_create = 1;
    l->alarm[0] = 140;
    l->y = l->water_level_y + 65;
    hold();
    return rt::find<fish>();
  }
  static int volley_count() { return rt::instance_number<fish_bullet>(); }
};

TEST_F(LampFish, LureSetsAndClearsTheObstacleFlag) {
  EXPECT_EQ(gm().fish_obstacle_active, 0);
  fish_light* l = lure(-960);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->y, 420);
  EXPECT_EQ(gm().fish_obstacle_active, 1);
  EXPECT_EQ(l->sprite_index, rt::sprite_id("spr_fish_lamp"));
  rt::instance_destroy(l);
  EXPECT_EQ(gm().fish_obstacle_active, 0);
}

// 774 px to the right in 150 frames by the sine ease, then back; the stretch drifts with the
// world's scroll; the turn frames step every 3 frames.
TEST_F(LampFish, SwimsToAndFroWhileTheStretchDrifts) {
  fish_light* l = lure(-200);
  hold();
  EXPECT_DOUBLE_EQ(l->x, -200);
  hold(74);
  EXPECT_NEAR(l->x, tween_2(74, -200, 774, 150), 1e-9);
  hold(76);
  EXPECT_NEAR(l->x, -200 + 774, 1e-9);
  EXPECT_EQ(l->swim_direction, 0);
  EXPECT_EQ(l->swim_distance, -774);
  EXPECT_EQ(l->swim_origin_x, -200 + 774);
  EXPECT_EQ(l->fish_create, 1);
  hold();
  EXPECT_EQ(l->image_index, 1);
  hold(3);
  EXPECT_EQ(l->image_index, 2);
  hold(10);
  EXPECT_EQ(l->image_index, 2);
  // The world scrolls 30 px: the whole stretch moves with it.
  const double before = l->x;
  gm().distance_traveled += 30;
  hold();
  EXPECT_EQ(l->origin_x, -170);
  EXPECT_NEAR(l->x, tween_2(l->swim_distance_time, -170 + 774, -774, 150), 1e-9);
  EXPECT_LT(l->x, before + 30);
  // Past the right edge (its stretch's left end beyond gui_w + 100) it goes, and so does the flag.
  gm().distance_traveled += 1300;
  hold();
  EXPECT_EQ(rt::instance_number<fish_light>(), 0);
  EXPECT_EQ(gm().fish_obstacle_active, 0);
}

// A dive at a turn 74 times in 100.
TEST_F(LampFish, DivesAtAboutThreeTurnsInFour) {
  int dives = 0, turns = 0;
  rt::random_set_seed(3);
  fish_light* l = lure(0);
  for (int i = 0; i < 400; ++i) {
    l->swim_distance_time = 149;
    l->underwater = 0;
    hold();
    ++turns;
    dives += l->underwater;
    rt::instance_destroy_all<fish>();
    l->fish_active = 0;
  }
  EXPECT_NEAR(static_cast<double>(dives) / turns, 0.74, 0.07);
}

// It sinks 2 px a frame to 485 and sends up one fish there; it rises when its 140 frames are over.
TEST_F(LampFish, DiveSinksSendsUpOneFishAndRises) {
  fish_light* l = lure(300);
  l->underwater = 1;
  l->fish_create = 1;
  l->alarm[0] = 140;
  int frames = 0;
  while (rt::instance_number<fish>() == 0 && frames < 60) {
    hold();
    ++frames;
  }
  EXPECT_EQ(frames, 33);
  EXPECT_EQ(l->y, 485);
  EXPECT_EQ(l->fish_active, 1);
  EXPECT_EQ(l->fish_create, 0);
  fish* f = rt::find<fish>();
  EXPECT_EQ(f->y, 518);
  EXPECT_EQ(f->enemyID, 6);
  EXPECT_EQ(f->sprite_index, rt::sprite_id("spr_fish"));
  // One fish a dive; 140 frames after the dive began it rises again.
  hold(106);
  EXPECT_LE(rt::instance_number<fish>(), 1);
  EXPECT_EQ(l->underwater, 1);
  hold();
  EXPECT_EQ(l->underwater, 0);
  hold(10);
  EXPECT_EQ(l->y, 485 - 22);  // rising since the frame the dive ended
}

// Inside a habitat it keeps its depth and sends up no fish, but goes on swimming.
TEST_F(LampFish, OnlyChangesDepthWhileTheRunIsOn) {
  fish_light* l = lure(300);
  l->underwater = 1;
  l->fish_create = 1;
  l->alarm[0] = 140;
  hold(10);
  const double y = l->y;
  gm().status_gameplay = 3;
  gm().building_inside_id = 1;
  const double x = l->x;
  hold(60);
  EXPECT_EQ(l->y, y);
  EXPECT_NE(l->x, x);
  EXPECT_EQ(rt::instance_number<fish>(), 0);
}

// Up for 55 frames under the lure, eight shots and the volley sound at the top when on screen,
// 55 frames down, then gone; it turns 1.25 degrees a frame against the lure's direction.
TEST_F(LampFish, LeapsFiresItsVolleyAtTheTopAndFallsBack) {
  fish_light* l = lure(300);
  fish* f = fish_from(l);
  ASSERT_NE(f, nullptr);
  const rt::InstId id = f->id();
  const double h = f->jump_height_base;
  EXPECT_GE(h, 230);
  EXPECT_LE(h, 430);
  EXPECT_EQ(f->image_xscale, 1);  // the lure swims right
  EXPECT_EQ(f->image_angle, 90);
  EXPECT_EQ(f->bullet_x, 49);
  EXPECT_EQ(f->bullet_y, -27);
  hold(55);
  EXPECT_EQ(volley_count(), 0);
  EXPECT_NEAR(f->image_angle, 90 - 1.25 * 55, 1e-9);
  EXPECT_DOUBLE_EQ(f->x, l->x);
  hold();  // the top
  EXPECT_NEAR(f->y, 518 - h, 1e-9);
  EXPECT_EQ(volley_count(), 8);
  bool volley_sound = false;
  for (const rt::AudioRecord& r : rt::audio_started_this_frame()) volley_sound |= r.sound == rt::sound_number(25);
  EXPECT_TRUE(volley_sound);
  std::set<double> angles;
  for (fish_bullet* b : rt::all<fish_bullet>()) {
    angles.insert(b->bullet_angle);
    EXPECT_EQ(b->image_angle, b->bullet_angle);
    EXPECT_EQ(b->sprite_index, rt::sprite_id("spr_fish_bullet"));
  }
  EXPECT_EQ(angles, (std::set<double>{0, 45, 90, 135, 180, 225, 270, 315}));
  hold(54);
  EXPECT_NE(rt::instance_by_id(id), nullptr);
  hold();
  EXPECT_EQ(rt::instance_by_id(id), nullptr);
  EXPECT_EQ(l->fish_active, 0);
}

TEST_F(LampFish, FishOutsideTheScreenFiresNoVolley) {
  fish_light* l = lure(-900);
  fish* f = fish_from(l);
  ASSERT_NE(f, nullptr);
  hold(56);
  EXPECT_EQ(f->jump_direction, 1);
  EXPECT_EQ(volley_count(), 0);
}

TEST_F(LampFish, FishTurnsTheOtherWayUnderALureSwimmingLeft) {
  fish_light* l = lure(300);
  l->swim_direction = 0;
  fish* f = fish_from(l);
  EXPECT_EQ(f->image_xscale, -1);
  EXPECT_EQ(f->bullet_x, -49);
  EXPECT_EQ(f->image_angle, -90);
  hold();
  EXPECT_NEAR(f->image_angle, -90 + 1.25, 1e-9);
}

TEST_F(LampFish, LooksFollowTheHabitatsReached) {
  struct Case {
    int habitats;
    const char *lure, *fish, *shot;
  } cases[] = {{1, "spr_fish_lamp", "spr_fish", "spr_fish_bullet"},
               {2, "spr_fish_lamp_b", "spr_fish_b", "spr_fish_bullet_b"},
               {3, "spr_fish_lamp_c", "spr_fish_c", "spr_fish_bullet_c"}};
  for (const Case& c : cases) {
    EXPECT_EQ(fish_tier_sprite(0, c.habitats), rt::sprite_id(c.lure));
    EXPECT_EQ(fish_tier_sprite(1, c.habitats), rt::sprite_id(c.fish));
    EXPECT_EQ(fish_tier_sprite(2, c.habitats), rt::sprite_id(c.shot));
    EXPECT_GE(rt::sprite_id(c.fish), 0);
  }
  EXPECT_EQ(fish_tier_sprite(1, 0), -1);
  // The fish is also its figure in the fight: 128 x 78, a rest frame and a hurt frame.
  const int spr = rt::sprite_id("spr_fish_c");
  EXPECT_EQ(rt::sprite_get_width(spr), 128);
  EXPECT_EQ(rt::sprite_get_height(spr), 78);
  EXPECT_GE(rt::sprite_get_number(spr), 2);
  EXPECT_EQ(rt::sprite_get_number(rt::sprite_id("spr_fish_lamp")), 3);
}

// A shot flies 10 px along its angle, keeps up with the scroll, hits the astronaut directly
// when within 50 px and touching, and goes 50 px beyond the screen.
TEST_F(LampFish, ShotsFlyHitDirectlyAndLeaveTheScreen) {
  auto* b = rt::instance_create<fish_bullet>(400, 300);
  b->bullet_angle = 135;
  gm().distance_traveled += 4;
  hold();
  EXPECT_NEAR(b->x, 400 + 10 * std::cos(135 * M_PI / 180) + 4, 1e-9);
  EXPECT_NEAR(b->y, 300 - 10 * std::sin(135 * M_PI / 180), 1e-9);
  b->x = -45;
  b->bullet_angle = 180;
  hold();
  EXPECT_EQ(rt::instance_number<fish_bullet>(), 0);

  hold(1, 500, 300);
  astronaut* a = astro();
  // Near his origin (at his feet): within 50 px and on his figure.
  auto* hit = rt::instance_create<fish_bullet>(a->x - 18, a->y - 35);
  hit->bullet_angle = 0;
  const int hearts = gm().health_left;
  hold(1, 500, 300);
  EXPECT_EQ(rt::instance_number<fish_bullet>(), 0);
  EXPECT_TRUE(gm().health_counter == 0 || gm().health_left == hearts - 1);
}

// A shot is near him when it is near his figure, not his origin under the soles: shots across his
// helmet and his chest, more than 50 px above his feet, hit; one that passes below him does not.
TEST_F(LampFish, ShotsHitTheWholeFigure) {
  struct Case {
    const char* name;
    double up;  // above his origin, at his figure's middle line
    bool hit;
  } cases[] = {{"helmet", 90, true}, {"chest", 60, true}, {"below the soles", -40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hold(1, 500, 300);
    astronaut* a = astro();
    const double mid = (a->bbox_left() + a->bbox_right()) / 2;
    // Flying right into his figure from 12 px left of it, at that height.
    auto* b = rt::instance_create<fish_bullet>(a->bbox_left() - 12, a->y - c.up);
    b->bullet_angle = 0;
    gm().health_hit = 0;
    gm().health_screen_fill = 0;
    for (int i = 0; i < 4 && rt::instance_number<fish_bullet>() > 0; ++i) hold(1, 500, 300);
    EXPECT_EQ(gm().health_screen_fill, c.hit ? 1 : 0) << "his figure's middle at x " << mid;
    rt::instance_destroy_all<fish_bullet>();
  }
}

// The touch of the flying, controlled astronaut: the fish stores itself in the overlay and asks
// for the fight, once.
TEST_F(LampFish, TouchOpensOneFight) {
  fish_light* l = lure(300);
  fish* f = fish_from(l);
  ASSERT_NE(f, nullptr);
  hold(20);
  // Not in control: nothing.
  gm().astronaut_colission_on = 0;
  astro()->x = f->x;
  astro()->y = f->y;
  f->on_step();
  EXPECT_EQ(f->fight_mode, 0);
  // In control, on the fish.
  gm().astronaut_flying_02 = 1;
  gm().astronaut_colission_on = 1;
  f->jump_distance_time -= 1;  // the extra frame of the leap given back
  astro()->x = f->x;
  astro()->y = f->y + 40;
  f->on_step();
  EXPECT_EQ(f->fight_mode, 1);
  pause_overlay* po = pause_ctrl();
  ASSERT_NE(po, nullptr);
  EXPECT_EQ(po->enemy_fight_inst, static_cast<double>(f->id()));
  EXPECT_EQ(po->pause_action_id, pause_fight);
  // A second contact asks for nothing more.
  po->enemy_fight_inst = 0;
  f->on_step();
  EXPECT_EQ(po->enemy_fight_inst, 0);
}

// The fight's end as the fight hands the foe back: death_shake, origin, timer 1 next frame. The
// fish fades over 10 frames where it stood, drops the reward at the half when hearts remain and
// takes its lure with it at the end.
class LampFishFade : public LampFish, public ::testing::WithParamInterface<int> {};

TEST_P(LampFishFade, FadesDropsTheRewardOnlyWithHeartsAndEndsTheObstacle) {
  const int hearts = GetParam();
  fish_light* l = lure(300);
  fish* f = fish_from(l);
  ASSERT_NE(f, nullptr);
  hold(20);
  gm().enemy_active = 1;
  f->death_shake = 1;
  f->origin_x = f->x;
  f->origin_y = f->y;
  f->alarm[kFishAlarmFade] = 1;
  const double fx = f->x, fy = f->y;
  gm().health_left = hearts;
  int frame = 0;
  bool vanish = false;
  const rt::InstId id = f->id();
  while (rt::instance_by_id(id) && frame < 20) {
    hold();
    ++frame;
    if (!rt::instance_by_id(id)) break;
    EXPECT_EQ(f->x, fx);
    EXPECT_EQ(f->y, fy);
    EXPECT_EQ(f->image_index, 1);
    for (const rt::AudioRecord& r : rt::audio_started_this_frame())
      if (r.sound == rt::sound_number(33)) {
        vanish = true;
        EXPECT_EQ(frame, 6);
      }
  }
  EXPECT_EQ(frame, 10);
  EXPECT_TRUE(vanish);
  EXPECT_EQ(gm().enemy_active, 1);  // a wandering enemy on its way is still the only one
  EXPECT_EQ(rt::instance_number<reward>(), hearts > 0 ? 1 : 0);
  EXPECT_EQ(rt::instance_number<fish_light>(), 0);
  EXPECT_EQ(gm().fish_obstacle_active, 0);
}

INSTANTIATE_TEST_SUITE_P(Hearts, LampFishFade, ::testing::Values(2, 0));

TEST_F(LampFish, LureDriftingOffBeforeTheHalfTakesTheFishWithoutAReward) {
  fish_light* l = lure(300);
  fish* f = fish_from(l);
  ASSERT_NE(f, nullptr);
  f->death_shake = 1;
  f->alarm[kFishAlarmFade] = 1;
  hold(2);
  gm().distance_traveled += 2000;
  hold();
  EXPECT_EQ(rt::instance_number<fish>(), 0);
  EXPECT_EQ(rt::instance_number<fish_light>(), 0);
  hold(10);
  EXPECT_EQ(rt::instance_number<reward>(), 0);
}

}  // namespace
}  // namespace game

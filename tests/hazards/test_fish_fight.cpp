// A lamp fish fought to the end with the real fight screen: the touch opens it with the fish as
// the foe (kind 6, its tier's figure), the win hands the fish back, and it fades out with its gem
// reward and ends the obstacle.
#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/spawn_seam.h"
#include "hazards/fish.h"
#include "run/flight_fixture.h"
#include "run/reward.h"

namespace game {
namespace {

class LampFishFight : public FlightTest {
 protected:
  void before_start() override { global.game_planet = 2; }
};

TEST_F(LampFishFight, TouchFightWinFadeAndReward) {
  start_run();
  step(16);
  gm().habitats_reached = 1;
  auto* l = static_cast<fish_light*>(spawn_seam::spawn("fish_light", 300, 0));
  l->underwater = 1;
  l->fish_create = 1;
  l->y = l->water_level_y + 65;
  l->alarm[0] = 140;
  step();
  fish* f = rt::find<fish>();
  ASSERT_NE(f, nullptr);
  step(20);
  // The astronaut flies into the fish.
  astronaut* a = astro();
  a->x = f->x;
  a->y = f->y + 30;
  a->y_prev = a->y;
  a->horz_speed = 0;
  a->vert_speed = gm().gravity_force;
  step();
  ASSERT_EQ(f->fight_mode, 1);
  step();
  pause_overlay* po = pause_ctrl();
  ASSERT_EQ(po->pause_fight_mode, 1);
  rt::Instance* fight = rt::instance_by_id(static_cast<rt::InstId>(po->enemy_fight_inst));
  EXPECT_EQ(fight, f);
  // Only the real fight screen goes on from here (a build without it has a stand-in at most).
  const rt::ObjectKind* kind = rt::object_kind("fight_mode");
  double max_life = 0;
  if (!kind || !spawn_seam::get_field(rt::find_kind(kind->type), "enemy_life_max", max_life))
    GTEST_SKIP() << "no fight screen in this build";
  EXPECT_EQ(max_life, 700);
  // Attack with the go-left key until the fight is over.
  for (int i = 0; i < 400 && po->pause_fight_mode == 1; ++i) {
    if (i % 2 == 0) key('A', true); else key('A', false);
    step();
  }
  key('A', false);
  EXPECT_EQ(po->pause_fight_mode, 0);
  EXPECT_GT(gm().health_left, 0);
  // The fade: the reward at its half, then fish and lure are gone.
  step(15);
  EXPECT_EQ(rt::instance_number<fish>(), 0);
  EXPECT_EQ(rt::instance_number<fish_light>(), 0);
  EXPECT_EQ(gm().fish_obstacle_active, 0);
  EXPECT_EQ(rt::instance_number<reward>(), 1);
}

}  // namespace
}  // namespace game

// The bug storm (its making, drift, trap and release, the storm perk, its end and its place in
// the run's schedule) and the fairy swarm's flocking operations.
#include <cmath>
#include <set>

#include "frame/globals.h"
#include "frame/spawn_seam.h"
#include "hazards/storm.h"
#include "run/flight_fixture.h"
#include "run/junk.h"
#include "run/radiation_block.h"
#include "workshop/upgrades.h"

namespace game {
namespace {

class Storm : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
    hold_at(gm().gui_w / 2, 300);
  }
  void hold_at(double ax, double ay) {
    astronaut* a = astro();
    a->x = ax;
    a->y = a->y_prev = ay;
    a->horz_speed = 0;
    a->vert_speed = gm().gravity_force;
  }
  swarm_storm* storm_at(double sx, double sy) {
    return static_cast<swarm_storm*>(spawn_seam::spawn("swarm_storm", sx, sy));
  }
  // A storm whose bugs are taken away, so that a test decides when it touches.
  swarm_storm* bare_storm(double sx, double sy) {
    swarm_storm* s = storm_at(sx, sy);
    rt::instance_destroy_all<swarm_eater>();
    return s;
  }
  void own_stormrider() {
    prof().upgrade_purchased[6] = 1;
    upgrade_init(1);
    ASSERT_EQ(global.perk_stormnav, 1);
  }
};

TEST_F(Storm, CreationMakesSeventyBugsInItsBoxAndMarksTheRun) {
  swarm_storm* s = storm_at(300, 200);
  EXPECT_EQ(gm().swarm_storm, 1);
  EXPECT_EQ(s->swarm_left, 70);
  EXPECT_EQ(s->storm_x1, 300 - 271);
  EXPECT_EQ(s->storm_x2, 300 + 271);
  EXPECT_EQ(s->storm_y1, 200 - 88);
  EXPECT_EQ(s->storm_y2, 200 + 88);
  EXPECT_EQ(s->screen_border_r, gm().gui_w - 54);
  const auto bugs = rt::all<swarm_eater>();
  ASSERT_EQ(bugs.size(), 70u);
  for (swarm_eater* b : bugs) {
    EXPECT_GE(b->x, 29);
    EXPECT_LE(b->x, 571);
    EXPECT_GE(b->y, 112);
    EXPECT_LE(b->y, 288);
    EXPECT_EQ(b->x_origin, b->x);
    EXPECT_EQ(b->swarm_parent_x_origin, 300);
    EXPECT_LE(std::fabs(b->swing_y - 200), 271);
  }
}

TEST_F(Storm, DriftsThreeAFrameOnTopOfTheScrollAndCarriesItsBugs) {
  swarm_storm* s = bare_storm(-650, 200);
  swarm_eater* b = rt::instance_create<swarm_eater>(-600, 200);
  b->swarm_parent = s;
  b->swarm_parent_x_origin = s->x;
  b->x_origin = -600;
  step();
  EXPECT_EQ(s->x, -647);
  EXPECT_EQ(b->x, -597);
  // Flying forward left of the centre, the world scrolls by his speed and the storm with it.
  hold_at(300, 300);
  astro()->horz_speed = 2;
  step();
  EXPECT_NEAR(s->x, -647 + 3 + 2, 1e-9);
  EXPECT_NEAR(s->storm_x2, s->x + 271, 1e-9);
}

struct TrapCase {
  const char* name;
  bool perk;
  double x_from_front;  // astronaut x relative to storm_x2 (negative inside)
  double speed;         // his horz_speed before
  double dy;            // his y relative to the storm's middle height (y + 36)
  double want_dx, want_speed, want_dy;  // his moves and his speed after
};

TEST_F(Storm, TrapRules) {
  const TrapCase cases[] = {
      {"deep in the cloud", false, -200, 4, 10, 0, -3, -3},
      {"within 54 px of the front", false, -30, 4, -10, -3, 0, 3},
      {"exactly 54 px inside", false, -54, 2, 2, 0, -3, -2},
      {"perk: a thrust step of drag", true, -30, 5, 3, 0, 5 - 0.01, -3},
      {"perk: slow speeds lose the big step", true, -200, 2, -1, 0, 2 - 0.2, 1},
      {"perk: no drag below -3", true, -200, -3, 0, 0, -3, 0},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    global.perk_stormnav = c.perk ? 1 : 0;
    swarm_storm* s = bare_storm(600, 200);
    astronaut* a = astro();
    a->x = s->storm_x2 + c.x_from_front;
    a->y = s->y + 36 + c.dy;
    a->horz_speed = c.speed;
    a->speed_quot_calc(0);
    const double x0 = a->x, y0 = a->y;
    s->trap();
    EXPECT_EQ(a->storm_trapped, 1);
    EXPECT_NEAR(a->x - x0, c.want_dx, 1e-9);
    EXPECT_NEAR(a->horz_speed, c.want_speed, 1e-9);
    EXPECT_NEAR(a->y - y0, c.want_dy, 1e-9);
    rt::instance_destroy(s);
  }
}

TEST_F(Storm, TrappedAstronautIsHeldLeftOfTheScreenEdge) {
  swarm_storm* s = bare_storm(1100, 200);  // its front far right of the screen
  astro()->x = 940;
  s->trap();
  EXPECT_EQ(astro()->x, gm().gui_w - 54);
  EXPECT_EQ(astro()->horz_speed, -3);
}

TEST_F(Storm, PerkDragBringsAnyForwardSpeedDownToAboutMinusThree) {
  own_stormrider();
  swarm_storm* s = bare_storm(600, 200);
  astronaut* a = astro();
  a->horz_speed = 5;
  for (int i = 0; i < 2000; ++i) {
    a->speed_quot_calc(0);
    s->trap();
  }
  EXPECT_LE(a->horz_speed, -3);
  EXPECT_GT(a->horz_speed, -3.2);
}

TEST_F(Storm, RealBugsTrapHimWithoutGravityThenReleaseHimWhenTheCloudHasPassed) {
  const double air = gm().air_avail;
  swarm_storm* s = storm_at(500, 250);
  hold_at(500, 300);
  astro()->vert_speed = 0;  // left alone he would fall
  int trapped_frames = 0;
  for (int i = 0; i < 40; ++i) {
    step();
    if (astro()->storm_trapped == 1) ++trapped_frames;
  }
  EXPECT_GT(trapped_frames, 30);
  EXPECT_LE(std::fabs(astro()->y - (s->y + 36)), 20);  // pulled up to the middle, not fallen
  EXPECT_LE(astro()->horz_speed, 0);
  // The cloud moves on past him: the first update without a touch frees him.
  s->x += 1200;
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(astro()->storm_trapped, 0);
  EXPECT_EQ(gm().health_left, 3);
  EXPECT_EQ(gm().health_hit, 0);
  EXPECT_NEAR(gm().air_avail, air - 43 * gm().air_loss_quot, 0.2);  // only the usual drain
}

TEST_F(Storm, TrappedHeGetsNoGravityAndRidesAtMidHeight) {
  swarm_storm* s = bare_storm(500, 250);
  hold_at(500, 310);
  for (int i = 0; i < 16; ++i) {
    astro()->vert_speed = 0;  // no lift: untrapped he would fall 7 px a frame
    s->collision_astronaut = 1;
    step();
    // The first touch comes after that frame's gravity; from then on only the pull moves him.
    EXPECT_EQ(astro()->y, std::max(310.0 + 7 - 3 * (i + 1), 286.0));
  }
}

TEST_F(Storm, WithThePerkHeFliesThroughTheCloud) {
  own_stormrider();
  swarm_storm* s = bare_storm(700, 250);
  hold_at(500, 286);
  key('A', true);  // forward
  double best = 0;
  for (int i = 0; i < 240; ++i) {
    rt::instance_destroy_all<radiation_block>();  // a clear course ahead
    s->collision_astronaut = 1;
    s->x = 700;  // the cloud stays on him
    step();
    best = std::max(best, astro()->horz_speed);
  }
  key('A', false);
  EXPECT_EQ(astro()->storm_trapped, 1);
  EXPECT_GT(best, 5);            // the drag never outweighs his thrust: he reaches his top speed
  EXPECT_LE(best, 6.5 + 0.02);   // and the perk's limit holds
  EXPECT_GT(astro()->horz_speed, 4.5);
}

TEST_F(Storm, NoTrapOutsideFlightAndNoneLeftOfX200) {
  struct Case {
    const char* name;
    int inside;
    double alive;
    double before;
  };
  const Case cases[] = {{"inside a habitat", 1, 1, 1}, {"dead", 0, 0, 1}, {"dead, free", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    swarm_storm* s = bare_storm(600, 200);
    gm().building_inside_id = c.inside;
    astro()->astro_alive = c.alive;
    astro()->storm_trapped = c.before;
    astro()->horz_speed = 2;
    s->collision_astronaut = 1;
    s->on_step();
    EXPECT_EQ(astro()->storm_trapped, c.before);
    EXPECT_EQ(astro()->horz_speed, 2);
    EXPECT_EQ(s->collision_astronaut, 0);
    rt::instance_destroy(s);
  }
  gm().building_inside_id = 0;
  astro()->astro_alive = 1;
  astro()->storm_trapped = 0;
  // Bugs at x 200 or less never trap, even on top of him.
  swarm_storm* s = bare_storm(100, 250);
  for (int i = 0; i < 6; ++i) {
    auto* b = rt::instance_create<swarm_eater>(130 + i * 10, 260);  // up to x 186 in the two frames
    b->swarm_parent = s;
    b->swarm_parent_x_origin = s->x;
    b->x_origin = b->x;
  }
  hold_at(180, 300);
  step(2);
  EXPECT_EQ(astro()->storm_trapped, 0);
}

TEST_F(Storm, EndsWhenItsBugsHaveAllGoneAndNeverTouchedHim) {
  swarm_storm* s = storm_at(1400, 200);  // every bug past gui_w + 20
  const rt::InstId id = s->id();
  step();
  EXPECT_EQ(s->swarm_left, 0);
  EXPECT_EQ(rt::instance_number<swarm_eater>(), 0);
  step();
  EXPECT_EQ(rt::instance_by_id(id), nullptr);
  EXPECT_EQ(gm().swarm_storm, 0);
  EXPECT_EQ(gm().storm_active, 0);
  EXPECT_EQ(astro()->storm_trapped, 0);
}

TEST_F(Storm, EndingFreesAStillTrappedAstronaut) {
  swarm_storm* s = bare_storm(600, 200);
  s->trap();  // it holds him
  ASSERT_EQ(astro()->storm_trapped, 1);
  s->swarm_left = 0;
  step();
  EXPECT_EQ(astro()->storm_trapped, 0);
}

// Two storms alive: only the one that holds him lets him go, and only when no other holds him.
TEST_F(Storm, OnlyTheStormThatHoldsHimLetsHimGo) {
  // The one that holds him runs first, so the other's update comes after its trap in a frame.
  swarm_storm* near = bare_storm(600, 200);
  swarm_storm* far = bare_storm(100, 200);  // never touches him
  for (int frame = 0; frame < 3; ++frame) {
    near->collision_astronaut = 1;
    step();
    EXPECT_EQ(astro()->storm_trapped, 1) << "frame " << frame;
  }
  // The other storm ends while he is held: he stays held.
  far->swarm_left = 0;
  near->collision_astronaut = 1;
  step();
  EXPECT_EQ(astro()->storm_trapped, 1);
  // Both hold him; one stops touching: the other still holds him.
  swarm_storm* other = bare_storm(700, 200);
  near->collision_astronaut = other->collision_astronaut = 1;
  step();
  other->collision_astronaut = 1;
  step();
  EXPECT_EQ(astro()->storm_trapped, 1);
  // The last to hold him lets him go in its first update without a touch.
  step();
  EXPECT_EQ(astro()->storm_trapped, 0);
}

TEST_F(Storm, TheRunSchedulesOneStormAtATime) {
  global.game_planet = 3;
  rt::instance_destroy_all<swarm_storm>();
  gm().storm_active = 0;
  step();
  EXPECT_EQ(gm().storm_active, 1);
  EXPECT_GE(gm().alarm[6], 9 * 60);
  gm().alarm[6] = 1;
  step();
  ASSERT_EQ(rt::instance_number<swarm_storm>(), 1);
  swarm_storm* s = rt::find<swarm_storm>();
  EXPECT_NEAR(s->x, -650 + 3, 1e-9);
  EXPECT_GE(s->y, 88);
  EXPECT_LE(s->y, 412);
  EXPECT_EQ(gm().swarm_storm, 1);
  step(30);
  EXPECT_EQ(gm().alarm[6], -1);  // no second storm is armed while it lives
  EXPECT_EQ(rt::instance_number<swarm_storm>(), 1);
}

TEST_F(Storm, BugsWanderInsideTheCloudAndShowThePlanetsPicture) {
  for (int planet : {1, 2, 3}) {
    SCOPED_TRACE(planet);
    global.game_planet = planet;
    swarm_storm* s = storm_at(-2000, 200);
    const int want = rt::sprite_id(planet == 1 ? "spr_swarm_eater" : "spr_swarm_bug_2");
    std::set<int> speckles;
    for (int i = 0; i < 120; ++i) {
      step();
      for (swarm_eater* b : rt::all<swarm_eater>()) {
        EXPECT_EQ(b->sprite_index, want);
        ASSERT_GE(b->y, 200 - 88 - 1.0 - 1e-9);
        ASSERT_LE(b->y, 200 + 88 + 1e-9);
      }
      speckles.insert(rt::all<swarm_eater>().front()->speckle_index);
    }
    EXPECT_EQ(speckles, (std::set<int>{0, 1, 2}));
    rt::instance_destroy_all<swarm_eater>();
    rt::instance_destroy(s);
    step();
  }
}

// ---- the fairy swarm ----

class Swarm : public FlightTest {
 protected:
  void before_start() override { global.game_planet = 2; }
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
  }
  std::vector<SWARM_DEMO_Parent*> members() { return swarm_members_all(); }
  void make(double x, double y) {
    swarm_create("fairy", 6, x, y, 4, 0.3, 100, 20, 60, 0, 0, 0, "", 0);
  }
};

TEST_F(Swarm, CreateScattersSixFairiesAroundTheirHome) {
  rt::instance_destroy_all<fairy>();
  make(400, 200);
  const auto m = members();
  ASSERT_EQ(m.size(), 6u);
  for (SWARM_DEMO_Parent* f : m) {
    EXPECT_GT(f->x, 300);
    EXPECT_LE(f->x, 500);
    EXPECT_GT(f->y, 100);
    EXPECT_LE(f->y, 300);
    EXPECT_EQ(f->swarm_xstart, 400);
    EXPECT_EQ(f->swarm_ystart, 200);
    EXPECT_EQ(f->swarm_speed, 4);
    EXPECT_EQ(f->swarm_turn, 0.3);
    EXPECT_EQ(f->swarm_radius, 100);
    EXPECT_EQ(f->swarm_time, 60);
    EXPECT_EQ(f->swarm_can_shoot, 1);
    EXPECT_EQ(f->swarm_target, rt::noone);
    EXPECT_LE(std::fabs(f->swarm_xgoto - 400), 100);
    EXPECT_GE(f->alarm[0], 1);
    EXPECT_LE(f->alarm[0], 60);
  }
  EXPECT_EQ(rt::sprite_get_name(m[0]->sprite_index), "spr_fairy");
}

TEST_F(Swarm, UpdateTargetFollowsAnExistingTargetOnlyAndStepSteersAtCappedSpeed) {
  rt::instance_destroy_all<fairy>();
  make(400, 200);
  SWARM_DEMO_Parent& f = *members()[0];
  // A target that does not exist clears the target and leaves the goal.
  f.swarm_target = astro()->id();
  const double gx = f.swarm_xgoto, gy = f.swarm_ygoto;
  swarm_update_target(f, 999999, "", 1);
  EXPECT_EQ(f.swarm_target, rt::noone);
  EXPECT_EQ(f.swarm_xgoto, gx);
  EXPECT_EQ(f.swarm_ygoto, gy);
  // The astronaut, now: the goal is around him and the re-goal comes in 1 to 2 s.
  swarm_update_target(f, astro()->id(), "", 1);
  EXPECT_EQ(f.swarm_target, astro()->id());
  EXPECT_LE(std::fabs(f.swarm_xgoto - astro()->x), 100);
  EXPECT_LE(std::fabs(f.swarm_ygoto - astro()->y), 100);
  EXPECT_GE(f.alarm[0], 60);
  EXPECT_LT(f.alarm[0], 120);
  // A point: around it.
  swarm_update(f, 800, 50);
  EXPECT_LE(std::fabs(f.swarm_xgoto - 800), 100);
  // Steering accelerates towards the goal and never beyond the top speed.
  f.x = 100, f.y = 300, f.hspeed = f.vspeed = 0;
  f.swarm_xgoto = 900, f.swarm_ygoto = 300;
  swarm_step(f);
  EXPECT_NEAR(f.hspeed, 0.3, 1e-9);
  for (int i = 0; i < 50; ++i) swarm_step(f);
  EXPECT_NEAR(std::hypot(f.hspeed, f.vspeed), 4, 1e-9);
  EXPECT_EQ(f.image_angle, 0);
  // Without a target left, a re-goal goes back around home.
  f.swarm_target = 999999;
  swarm_update(f);
  EXPECT_EQ(f.swarm_target, rt::noone);
  EXPECT_LE(std::fabs(f.swarm_xgoto - 400), 100);
}

TEST_F(Swarm, ScriptFormsReachEveryMember) {
  rt::instance_destroy_all<fairy>();
  make(400, 200);
  const std::string id = std::to_string(astro()->id());
  rt::ScriptArg target;
  target.number = static_cast<double>(astro()->id());
  rt::ScriptArg now;
  now.number = 1;
  (*rt::script_function("swarm_update_target"))({target, now});
  for (SWARM_DEMO_Parent* f : members()) EXPECT_EQ(f->swarm_target, astro()->id());
  rt::ScriptArg member, none, zero;
  member.number = static_cast<double>(members()[0]->id());
  (*rt::script_function("swarm_update_target"))({member, none, zero});
  EXPECT_EQ(members()[0]->swarm_target, rt::noone);
  EXPECT_EQ(members()[1]->swarm_target, astro()->id());
}

TEST_F(Swarm, ABuildingOnPlanetTwoMakesTheOneSwarm) {
  rt::instance_destroy_all<fairy>();
  prof().swarm_active = 0;
  spawn_seam::spawn("building", 700, 480);
  EXPECT_EQ(members().size(), 6u);
  EXPECT_EQ(prof().swarm_active, 1);
  spawn_seam::spawn("building", 1700, 480);
  EXPECT_EQ(members().size(), 6u);
  step(90);  // they hover and re-goal without trouble
  EXPECT_EQ(members().size(), 6u);
}

TEST_F(Swarm, AMineralMakesItOneTimeInFiveAndHandsItToTheAstronautWhenGone) {
  int made = 0, tries = 0;
  for (int seed = 1; seed <= 60; ++seed, ++tries) {
    rt::instance_destroy_all<fairy>();
    prof().swarm_active = 0;
    rt::random_set_seed(seed);
    junk* j = static_cast<junk*>(spawn_seam::spawn("junk", 300, 200, {{"junk_type", 0}}));
    step();
    if (j->swarm_junk != 1) {
      EXPECT_EQ(members().size(), 0u);
      EXPECT_EQ(prof().swarm_active, 0);
      rt::instance_destroy(j);
      continue;
    }
    ++made;
    EXPECT_EQ(prof().swarm_active, 1);
    ASSERT_EQ(members().size(), 6u);
    for (SWARM_DEMO_Parent* f : members()) EXPECT_EQ(f->swarm_target, j->id());
    rt::instance_destroy(j);  // lost while he flies: they follow him
    for (SWARM_DEMO_Parent* f : members()) EXPECT_EQ(f->swarm_target, astro()->id());
  }
  EXPECT_GT(made, 4);
  EXPECT_LT(made, 25);
  // Rewards and other kinds never make it.
  rt::instance_destroy_all<fairy>();
  for (int seed = 1; seed <= 20; ++seed) {
    prof().swarm_active = 0;
    rt::random_set_seed(seed);
    spawn_seam::spawn("junk", 300, 200, {{"junk_type", 0}, {"is_reward", 1}});
    spawn_seam::spawn("junk", 300, 200, {{"junk_type", 1}});
    step();
  }
  EXPECT_EQ(members().size(), 0u);
}

TEST_F(Swarm, NoSwarmOnOtherPlanets) {
  rt::instance_destroy_all<fairy>();
  prof().swarm_active = 0;
  global.game_planet = 3;
  spawn_seam::spawn("building", 700, 480);
  EXPECT_EQ(members().size(), 0u);
  EXPECT_EQ(prof().swarm_active, 0);
}

}  // namespace
}  // namespace game

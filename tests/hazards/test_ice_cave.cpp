// The ice cave: its obstacle build 15 frames after creation (what it clears and the two
// layouts), its body's direct hits, the icicles' volleys, falls, hits and re-entries, the shards,
// and its end past the screen.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "frame/globals.h"
#include "frame/spawn_seam.h"
#include "hazards/collision_multiple.h"
#include "hazards/ice_cave.h"
#include "run/flight_fixture.h"
#include "run/junk.h"
#include "run/radiation_block.h"

namespace game {
namespace {

class IceCave : public FlightTest {
 protected:
  void before_start() override { global.game_planet = 3; }
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
    // An empty stretch of course: only what a test places is there.
    rt::instance_destroy_all<radiation_block>();
    rt::instance_destroy_all<junk>();
    step();
    park();
  }
  // The astronaut out of every cave's way, held still near the floor (no scroll).
  void park() { place_astro(gm().gui_w / 2, gm().floor_pos); }
  void place_astro(double ax, double ay) {
    astronaut* a = astro();
    a->x = ax;
    a->y = a->y_prev = ay;
    a->horz_speed = 0;
    a->vert_speed = gm().gravity_force;  // gravity and lift cancel
  }
  // Frames with the astronaut held at his place.
  void hold(int frames) {
    for (int i = 0; i < frames; ++i) {
      astronaut* a = astro();
      const double ax = a->x, ay = a->y;
      step();
      if ((a = astro())) place_astro(ax, ay);
    }
  }
  ice_cave* cave_at(double x) { return static_cast<ice_cave*>(spawn_seam::spawn("ice_cave", x, 300)); }
  std::vector<ice_cave_pick*> icicles(const ice_cave& c) {
    std::vector<ice_cave_pick*> out;
    for (int i = 1; i <= kIcicles; ++i) out.push_back(c.ice_pick_inst[i].get());
    return out;
  }
  static radiation_block* block(double cx, double cy) {
    const int s = rt::sprite_id("spr_infrared_F");
    return radiation_block_create(cx, cy, cx - 40, cy - 40.5, 'F', s, 0, 0);
  }
  static junk* piece(double jx, double jy) {
    return static_cast<junk*>(spawn_seam::spawn("junk", jx, jy, {{"junk_type", 1}}));
  }
};

TEST_F(IceCave, CreationHangsItFromTheTopWithTwelveIciclesAndItsBackdrop) {
  ice_cave* c = cave_at(-700);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->y, 0);
  EXPECT_EQ(c->build_origin_x, -700);
  EXPECT_EQ(c->build_origin_pos, gm().distance_traveled);
  EXPECT_EQ(c->alarm[0], 15);
  ASSERT_NE(c->cave_bg_inst.get(), nullptr);
  std::set<double> frames;
  int i = 0;
  for (ice_cave_pick* p : icicles(*c)) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cave_pos_x, 64 + 43 * i);
    EXPECT_EQ(p->x, -700 + 64 + 43 * i);
    EXPECT_EQ(p->y, 11);
    EXPECT_EQ(p->ice_pick_active, 1);
    frames.insert(p->image_index);
    ++i;
  }
  for (double f : frames) EXPECT_TRUE(f == 0 || f == 1);
  EXPECT_EQ(rt::sprite_get_width(c->sprite_index), 616);
  EXPECT_EQ(rt::sprite_get_height(c->sprite_index), 435);
}

TEST_F(IceCave, ScrollsWithTheWorldAndEndsPastTheScreenLeavingShards) {
  ice_cave* c = cave_at(-700);
  rt::InstId id = c->id(), bg = c->cave_bg_inst.id(), pick = c->ice_pick_inst[1].id();
  gm().distance_traveled += 250;
  hold(1);
  EXPECT_EQ(c->x, -450);
  EXPECT_EQ(c->cave_bg_inst->x, -450);
  EXPECT_EQ(c->ice_pick_inst[1]->x, -450 + 64 + c->ice_pick_inst[1]->shake_x);
  auto* shard = rt::instance_create<ice_cave_pick_shard>(300, 300);
  gm().distance_traveled += gm().gui_w + 100 - c->x;  // x reaches gui_w + 100
  hold(1);
  EXPECT_EQ(rt::instance_by_id(id), nullptr);
  EXPECT_EQ(rt::instance_by_id(bg), nullptr);
  EXPECT_EQ(rt::instance_by_id(pick), nullptr);
  EXPECT_EQ(rt::instance_number<ice_cave_pick>(), 0);
  EXPECT_NE(rt::instance_by_id(shard->id()), nullptr);
}

TEST_F(IceCave, ObstacleBuildClearsBlocksAndHighPiecesThenPlacesItsLayout) {
  const double cx = -700;
  ice_cave* c = cave_at(cx);
  // Inside the area: two blocks, pieces above and below y 165. Outside: a block and a piece.
  block(cx + 300, 300);
  block(cx + 600, 420);                 // its box reaches into the area's corner
  radiation_block* keep = block(cx + 720, 200);
  junk* high = piece(cx + 100, 120);
  junk* edge = piece(cx + 400, 164);
  junk* low = piece(cx + 200, 165);
  junk* deep = piece(cx + 500, 400);
  junk* outside = piece(cx - 150, 100);
  const rt::InstId hi = high->id(), ed = edge->id();
  hold(14);
  EXPECT_EQ(rt::instance_number<radiation_block>(), 3);  // nothing placed yet
  edge->y = 164;  // the pieces bob: hold the two at the line where the build finds them
  low->y = 165;
  hold(1);

  EXPECT_EQ(rt::instance_by_id(hi), nullptr);
  EXPECT_EQ(rt::instance_by_id(ed), nullptr);
  EXPECT_NE(rt::instance_by_id(low->id()), nullptr);
  EXPECT_NE(rt::instance_by_id(deep->id()), nullptr);
  EXPECT_NE(rt::instance_by_id(outside->id()), nullptr);
  EXPECT_NE(rt::instance_by_id(keep->id()), nullptr);

  // Its own three blocks: letter and cell centre from the cave's corner, by layout.
  struct Want {
    char letter;
    double cx, cy;
  };
  const Want layouts[2][3] = {{{'J', 59, 178}, {'U', 231, 178}, {'X', 389, 282}},
                              {{'U', 49, 236}, {'X', 215, 320}, {'J', 395, 176}}};
  ASSERT_TRUE(c->cave_layout == 1 || c->cave_layout == 2);
  std::vector<radiation_block*> made;
  for (radiation_block* b : rt::all<radiation_block>())
    if (b != keep) made.push_back(b);
  ASSERT_EQ(made.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const Want& w = layouts[c->cave_layout - 1][k];
    radiation_block* b = made[k];
    SCOPED_TRACE(std::string(1, w.letter));
    EXPECT_EQ(b->block_char, std::string(1, w.letter));
    // Hung like the course's blocks: the art's anchor half a cell beyond the cell's corner.
    EXPECT_DOUBLE_EQ(b->origin_x, cx + w.cx - 80);
    EXPECT_DOUBLE_EQ(b->origin_y, w.cy - 81);
    const int s = rt::sprite_id(w.letter == 'X' ? "spr_infrared_X" : "spr_infrared_J");
    EXPECT_EQ(b->sprite_index, s);
    EXPECT_DOUBLE_EQ(b->x, b->origin_x + rt::sprite_get_width(s) / 2.0);
    EXPECT_DOUBLE_EQ(b->y, b->origin_y + rt::sprite_get_height(s) / 2.0);
    EXPECT_TRUE(rt::instance_point_in_mask(*b, cx + w.cx, w.cy, true));  // solid at its cell
    EXPECT_FALSE(rt::instance_point_in_mask(*b, cx + w.cx - 45, w.cy, true));  // not left of it
    EXPECT_EQ(b->image_angle, 0);
    EXPECT_EQ(b->image_index, 0);
  }
}

TEST_F(IceCave, BothLayoutsComeUp) {
  std::set<int> seen;
  for (int seed = 1; seed <= 40 && seen.size() < 2; ++seed) {
    rt::random_set_seed(seed);
    ice_cave* c = cave_at(-700 - seed * 700);
    hold(15);
    seen.insert(c->cave_layout);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(IceCave, EmptyRectangleListsNothing) {
  EXPECT_TRUE(collision_rectangle_multiple<radiation_block>(-5000, 0, -4400, 435, false).empty());
}

TEST_F(IceCave, EveryFrameOfBodyContactIsADirectHitWithSpeedsZeroed) {
  prof().upgrade_purchased[5] = 1;  // the energy shield
  global.perk_shield = 1;
  gm().perk_shield_life = 50;
  ice_cave* c = cave_at(400);
  c->alarm[0] = -1;  // no obstacle build in the way
  place_astro(420, 200);  // inside the left horn
  astro()->horz_speed = 4;
  astro()->vert_speed = 9;
  step();
  EXPECT_EQ(astro()->horz_speed, 0);
  EXPECT_EQ(astro()->vert_speed, 0);
  EXPECT_EQ(gm().perk_shield_life, 0);  // the first frame breaks the shield
  EXPECT_EQ(gm().health_left, 3);
  EXPECT_EQ(gm().health_screen_fill, 1);
  place_astro(420, 200);
  step();  // the second frame's hit is a heart, taken by the next hit count
  EXPECT_EQ(gm().health_hit, 1);
  EXPECT_EQ(gm().health_counter, 0);
  for (int hearts : {2, 1}) {
    place_astro(420, 200);
    step();
    EXPECT_EQ(gm().health_left, hearts);  // then a heart a frame
  }
}

// The body hurts only while the run is on and he is alive: a dead astronaut held against the
// rock, or one touching it before or after the run or inside a habitat, keeps his speed and
// takes no hit.
TEST_F(IceCave, BodyHurtsOnlyWhileTheRunIsOnAndHeIsAlive) {
  ice_cave* c = cave_at(400);
  c->alarm[0] = -1;
  struct Case {
    const char* name;
    int status;
    int alive;
    bool hit;
  } cases[] = {{"in flight", 2, 1, true},    {"dead", 2, 0, false},   {"dead, run over", 5, 0, false},
               {"before the run", 0, 1, false}, {"in a habitat", 3, 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gm().status_gameplay = k.status;
    astro()->astro_alive = k.alive;
    gm().health_hit = 0;
    gm().health_screen_fill = 0;
    place_astro(420, 200);  // inside the left horn
    astro()->horz_speed = 4;
    c->on_step();  // the cave's own frame, at the spot and state of the case
    EXPECT_EQ(gm().health_hit, k.hit ? 1 : 0);
    EXPECT_EQ(gm().health_screen_fill, k.hit ? 1 : 0);
    EXPECT_EQ(astro()->horz_speed, k.hit ? 0 : 4);
  }
}

TEST_F(IceCave, NoContactNoHit) {
  ice_cave* c = cave_at(100);
  c->alarm[0] = -1;
  place_astro(400, 470);  // under the vault, clear of its body
  hold(5);
  EXPECT_EQ(gm().health_hit, 0);
  EXPECT_EQ(gm().health_left, 3);
}

TEST_F(IceCave, VolleyShakesThreeIciclesThatFallShatterAndComeBack) {
  ice_cave* c = cave_at(-2000);  // off screen: nothing touches it
  c->alarm[0] = -1;
  hold(1);
  EXPECT_EQ(c->ice_picks_dropping, 3);
  EXPECT_EQ(c->alarm[1], 60);
  hold(60);
  std::vector<ice_cave_pick*> chosen;
  for (ice_cave_pick* p : icicles(*c))
    if (p->selected_for_drop) chosen.push_back(p);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(c->alarm[2], 600);  // the watchdog
  for (ice_cave_pick* p : chosen) {
    EXPECT_EQ(p->shake, 1);
    EXPECT_GE(p->alarm[0], 14);
    EXPECT_LE(p->alarm[0], 30);
  }
  // Shaking jitters within 3 px; the fall is a quadratic ease-in from 11 to 408 in 30 frames.
  ice_cave_pick* p = chosen[0];
  bool jittered = false;
  while (p->shake == 1) {
    hold(1);
    EXPECT_LE(std::fabs(p->shake_x), 3);
    jittered = jittered || p->shake_x != 0;
  }
  EXPECT_EQ(p->shake_x, 0);
  EXPECT_EQ(p->drop, 1);
  EXPECT_EQ(p->drop_timer, 1);
  EXPECT_NEAR(p->y, 11 + 397.0 / 900, 1e-9);
  hold(14);
  EXPECT_NEAR(p->y, 11 + 397 * 0.25, 1e-9);  // halfway in time, a quarter of the way
  hold(15);
  EXPECT_EQ(p->y, 408);
  EXPECT_EQ(p->ice_pick_active, 0);
  EXPECT_EQ(p->drop_shards, 1);
  EXPECT_EQ(p->alarm[1], 120);
  // The next frame shatters it: hidden, six shards, the shatter sound.
  const int shards_before = rt::instance_number<ice_cave_pick_shard>();
  hold(1);
  EXPECT_FALSE(p->visible);
  EXPECT_TRUE(std::count_if(rt::audio_started_this_frame().begin(), rt::audio_started_this_frame().end(),
                            [](const rt::AudioRecord& r) { return r.sound == rt::sound_number(24); }) >= 1);
  EXPECT_GE(rt::instance_number<ice_cave_pick_shard>(), shards_before + 6);
  // 2 s later it slides in from 100 px above, 4 px a frame, back on the 25th frame.
  hold(118);
  EXPECT_FALSE(p->visible);
  hold(1);
  EXPECT_TRUE(p->visible);
  EXPECT_EQ(p->y, 11 - 100);
  hold(23);
  EXPECT_EQ(p->ice_pick_active, 0);
  hold(1);
  EXPECT_EQ(p->y, 11);
  EXPECT_EQ(p->ice_pick_active, 1);
  EXPECT_EQ(p->selected_for_drop, 0);
  // When all three are back the count is 0 and the next volley comes 1 s later.
  for (int i = 0; i < 200 && c->ice_picks_dropping != 0; ++i) hold(1);
  EXPECT_EQ(c->ice_picks_dropping, 0);
  hold(1);
  EXPECT_EQ(c->ice_picks_dropping, 3);
}

TEST_F(IceCave, VolleySkipsIciclesThatAreDownAndEveryIcicleCanBeChosen) {
  ice_cave* c = cave_at(-2000);
  c->alarm[0] = -1;
  hold(1);
  // All but the last icicle are down: only icicle 12 (x + 537) can fall.
  for (int i = 1; i <= 11; ++i) c->ice_pick_inst[i]->ice_pick_active = 0;
  std::set<int> picked;
  for (int round = 0; round < 30; ++round) {
    c->ice_picks_dropping = 3;
    c->volley();
    const int falling = c->ice_pick_inst[12]->selected_for_drop;
    EXPECT_EQ(c->ice_picks_dropping, falling);  // the two or three skipped ones count down at once
    if (falling) picked.insert(12);
    c->ice_pick_inst[12]->selected_for_drop = 0;
    c->ice_pick_inst[12]->shake = 0;
    EXPECT_EQ(c->ice_pick_list.size(), 12u);  // the candidates are whole again
  }
  EXPECT_EQ(picked.count(12), 1u);
  // With every icicle up, each of the twelve is chosen sooner or later.
  for (int i = 1; i <= 11; ++i) c->ice_pick_inst[i]->ice_pick_active = 1;
  std::set<int> all;
  for (int round = 0; round < 80; ++round) {
    c->volley();
    for (int i = 1; i <= 12; ++i)
      if (c->ice_pick_inst[i]->selected_for_drop) all.insert(i), c->ice_pick_inst[i]->selected_for_drop = 0;
  }
  EXPECT_EQ(all.size(), 12u);
}

TEST_F(IceCave, TwoCavesCountTheirOwnVolleys) {
  ice_cave* a = cave_at(-2000);
  ice_cave* b = cave_at(-3000);
  a->alarm[0] = b->alarm[0] = -1;
  hold(1);
  ice_cave_pick* p = a->ice_pick_inst[4].get();
  p->selected_for_drop = 1;
  p->ice_pick_active = 0;
  p->reset_buffer = -4;
  p->reset_active = 1;
  hold(1);
  EXPECT_EQ(a->ice_picks_dropping, 2);
  EXPECT_EQ(b->ice_picks_dropping, 3);
}

TEST_F(IceCave, HangingIcicleTouchedShattersHitsAndComesBackWithoutCounting) {
  ice_cave* c = cave_at(300);
  c->alarm[0] = -1;
  c->alarm[1] = -1;  // no volley
  hold(1);
  c->alarm[1] = -1;
  ice_cave_pick* p = c->ice_pick_inst[6].get();
  const double px = p->x;
  place_astro(px, 100);
  place_astro(px, 100 + 50 - astro()->bbox_top());  // his head up among the icicle
  step();
  EXPECT_EQ(gm().health_hit, 1);
  EXPECT_EQ(p->ice_pick_active, 0);
  EXPECT_EQ(p->drop_shards, 1);
  EXPECT_EQ(p->alarm[1], 120);
  park();
  hold(1);
  EXPECT_FALSE(p->visible);
  hold(120 + 25);
  EXPECT_EQ(p->y, 11);
  EXPECT_EQ(p->ice_pick_active, 1);
  EXPECT_EQ(c->ice_picks_dropping, 3);  // not chosen: no volley counted down
}

TEST_F(IceCave, WatchdogBringsEveryIcicleBackAndVolleysGoOn) {
  ice_cave* c = cave_at(-2000);
  c->alarm[0] = -1;
  hold(61);
  ASSERT_GT(c->ice_picks_dropping, 0);
  c->watchdog();
  EXPECT_EQ(c->ice_picks_dropping, 0);
  hold(30);
  for (ice_cave_pick* p : icicles(*c)) {
    EXPECT_EQ(p->selected_for_drop, 0);
    EXPECT_EQ(p->y, 11);
    EXPECT_EQ(p->ice_pick_active, 1);
  }
  EXPECT_EQ(c->ice_picks_dropping, 3);  // the next volley is armed
}

TEST_F(IceCave, VolleyWaitsWhileTheRunIsNotInFlight) {
  ice_cave* c = cave_at(-2000);
  c->alarm[0] = -1;
  hold(1);
  gm().status_gameplay = 3;
  c->volley();
  for (ice_cave_pick* p : icicles(*c)) EXPECT_EQ(p->selected_for_drop, 0);
  EXPECT_EQ(c->alarm[1], 60);
  gm().status_gameplay = 2;
  c->volley();
  int chosen = 0;
  for (ice_cave_pick* p : icicles(*c)) chosen += p->selected_for_drop;
  EXPECT_EQ(chosen, 3);
}

TEST_F(IceCave, ShardRisesThenFallsFadingAndLivesThirtyTwoFrames) {
  struct Case {
    int dir;
    double speed;
  };
  for (Case k : {Case{0, 1}, Case{1, 2}}) {
    auto* s = rt::instance_create<ice_cave_pick_shard>(500, 300);
    s->horz_direction = k.dir;
    s->speed_horz = k.speed;
    const rt::InstId id = s->id();
    hold(1);
    EXPECT_EQ(s->x, 500 + (k.dir == 0 ? -k.speed : k.speed));
    EXPECT_EQ(s->image_angle, k.dir == 0 ? 10 : -10);
    hold(15);
    EXPECT_NEAR(s->y, 300 - 64, 1e-9);
    hold(15);
    EXPECT_NEAR(s->y, 300 - 64 + 128 * (14.0 / 15) * (14.0 / 15), 1e-9);
    EXPECT_NEAR(s->shard_alpha, 1 / 15.0, 1e-9);
    ASSERT_NE(rt::instance_by_id(id), nullptr);
    hold(1);
    EXPECT_EQ(rt::instance_by_id(id), nullptr);  // 32 frames, 64 px below its start
  }
}

}  // namespace
}  // namespace game

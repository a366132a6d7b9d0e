// Scenery and weather: the planet-1 props (depth, picture, scroll factors, removal, one big rock),
// the planet-2 rain (start delay, growth, drops, splashes, its triangle list) and the planet-3
// snow (density, layers, scroll, end of run).
#include <algorithm>
#include <cmath>
#include <set>

#include "run/flight_fixture.h"
#include "run/radiation_block.h"
#include "frame/pause.h"
#include "run/scenery.h"

namespace game {
namespace {

// A planet room of the given planet, before its run (status 0).
template <int Planet>
class OnPlanet : public FlightTest {
 protected:
  void before_start() override { global.game_planet = Planet; }
  // One frame of level flight at speed v, supplied, at (x, 300).
  void fly(double v, double ax = 200) {
    astronaut* a = astro();
    a->control_active = 0;
    a->x = ax;
    a->y = 300;
    a->vert_speed = gm().gravity_force;
    a->horz_speed = v;
    gm().air_avail = 100;
    gm().health_left = 3;
    keep_run_from_pausing();
    step();
  }
};

// ---- planet 1 -----------------------------------------------------------------------------------

using Props = OnPlanet<1>;

TEST_F(Props, DepthByTypeBelowTheFloorLineAndPictureFromTheFirstFrame) {
  const int sprite_of[8] = {0, 219, 222, 223, 224, 225, 226, 221};
  const double line = gm().floor_pos + 7;  // 493
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    rt::Instance* high = enviro_item_create(type, 300, line);
    rt::Instance* low = enviro_item_create(type, 300, line + 1);
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(high->depth, kSceneryDepth);
    EXPECT_EQ(low->depth, type == 1 ? kSceneryDepth : enviro_item_front_depth(type));
    EXPECT_EQ(high->sprite_index, -1);  // nothing shows before its first frame
    step();
    EXPECT_EQ(high->sprite_index, rt::sprite_number(sprite_of[type]));
    EXPECT_GT(rt::sprite_get_width(high->sprite_index), 0);
  }
  EXPECT_EQ(enviro_item_front_depth(2), -122);
  EXPECT_EQ(enviro_item_front_depth(3), -117);
  EXPECT_EQ(enviro_item_front_depth(4), -117);
  EXPECT_EQ(enviro_item_front_depth(5), -116);
  EXPECT_EQ(enviro_item_front_depth(6), -116);
  EXPECT_EQ(enviro_item_front_depth(7), -123);
}

TEST_F(Props, ScrollFactorsTheFarItemAndRemoval) {
  rt::with<enviro_item>([](enviro_item& i) { rt::instance_destroy(&i); });
  step();
  auto* tree = static_cast<enviro_item*>(enviro_item_create(1, 100, 468));
  auto* big = static_cast<enviro_item*>(enviro_item_create(2, 100, 515));
  auto* small = static_cast<enviro_item*>(enviro_item_create(3, 100, 515));
  auto* grass = static_cast<enviro_item*>(enviro_item_create(6, 100, 490));
  auto* far = static_cast<enviro_item*>(enviro_item_create(7, 755, 202));
  gm().enviro_rock_active = 1;
  rt::Handle<enviro_item> hb = big, ht = tree, hs = small, hf = far;
  // The run has not started: the scroll is moved by hand.
  gm().distance_traveled += 101;
  rt::view().y = -30;
  step();
  EXPECT_EQ(tree->x, 201);
  EXPECT_EQ(small->x, 201);
  EXPECT_EQ(grass->x, 201);
  EXPECT_EQ(big->x, 100 + std::floor(1.5 * 101));  // a nearer layer: half again as fast
  EXPECT_EQ(far->x, 755);                          // fixed on the screen, also as the camera rises
  EXPECT_EQ(far->y, -30 + 202);
  // Past gui_w + 300 a prop goes; the big rock takes its flag with it.
  gm().distance_traveled += 1009;  // moved 1110: the big rock at 1765 > 1260, the others at 1210
  step();
  EXPECT_FALSE(hb);
  EXPECT_EQ(gm().enviro_rock_active, 0);
  EXPECT_TRUE(ht);
  gm().distance_traveled += 151;
  step();
  EXPECT_FALSE(ht);
  EXPECT_FALSE(hs);
  EXPECT_TRUE(hf);  // the far item lives as long as the room
}

// Over a long flight: props come in from the left, go past the right edge, and at most one big
// rock exists at any time, its flag telling whether one does.
TEST_F(Props, AlongAFlightOneBigRockAtMostAndThePropsPassThrough) {
  start_run();
  std::set<rt::InstId> seen;
  size_t most = 0;
  int big_rocks_seen = 0;
  for (int f = 0; f < 3000; ++f) {
    fly(8);
    ASSERT_NE(rt::find<game_main>(), nullptr)
        << "frame " << f << ": the run controller is gone or paused (pause action "
        << (rt::find<pause_overlay>() ? rt::find<pause_overlay>()->pause_action_id : -1) << ")";
    int big = 0;
    const auto items = rt::all<enviro_item>();
    most = std::max(most, items.size());
    for (enviro_item* i : items) {
      if (i->item_type == 2) ++big;
      if (seen.insert(i->id()).second && f > 0 && i->item_type != 7) {
        EXPECT_LT(i->x, 0) << "a prop placed during play comes in from the left";
        if (i->item_type == 2) ++big_rocks_seen;
      }
    }
    ASSERT_LE(big, 1) << "frame " << f;
    ASSERT_EQ(gm().enviro_rock_active, big) << "frame " << f;
  }
  EXPECT_GT(seen.size(), 100u);  // 24000 px of scroll: a grass tuft every 190 px
  EXPECT_LT(most, 20u);          // and they leave again
  EXPECT_GT(big_rocks_seen, 1);  // a big rock comes again once the last one has gone
}

// ---- planet 2 -----------------------------------------------------------------------------------

class Rain : public OnPlanet<2> {
 protected:
  rain& r() { return *rt::find<rain>(); }
  // The rain falling with exactly the given drops, no more growth.
  void only_drops(std::initializer_list<std::pair<double, double>> at) {
    r().alarm[1] = -1;
    rain_set_drop_count(r(), static_cast<int>(at.size()));
    int k = 0;
    for (const auto& p : at) {
      r().drops[2 * k] = p.first;
      r().drops[2 * k + 1] = p.second;
      ++k;
    }
  }
  void expect_seeded_and_moved(int k) {
    const double x = r().drops[2 * k], y = r().drops[2 * k + 1];
    EXPECT_GE(x, 416 - 680 + 15);
    EXPECT_LE(x, 416 + 680 + 15);
    EXPECT_GE(y, 32 - 50 + 25.98);
    EXPECT_LE(y, 32 + 25.99);
  }
};

TEST_F(Rain, WaitsForTheRunThenItsDrawnDelayThenGrowsByADropASecond) {
  ASSERT_EQ(rt::instance_number<rain>(), 1);
  EXPECT_EQ(r().x, 416);
  EXPECT_EQ(r().y, 32);
  ASSERT_EQ(rt::instance_number<rain_floor>(), 1);
  EXPECT_EQ(rt::find<rain_floor>()->y, gm().floor_pos + 5);
  step(120);
  EXPECT_EQ(r().rain_timer_started, 0);
  EXPECT_EQ(r().rain_drops, 0);
  start_run();
  fly(0);
  EXPECT_EQ(r().rain_timer_started, 1);
  const int d = static_cast<int>(r().rain_delay);
  ASSERT_GE(d, 0);
  ASSERT_LE(d, 30);
  if (d > 0) {
    EXPECT_EQ(r().rain_drops, 1);
    for (int f = 1; f < d * 60; ++f) fly(0);
    EXPECT_EQ(r().rain_started, 0);
    fly(0);
  }
  EXPECT_EQ(r().rain_started, 1);
  EXPECT_EQ(r().rain_drops, 2);
  for (int f = 0; f < 60; ++f) fly(0);
  EXPECT_EQ(r().rain_drops, 3);
  for (int f = 0; f < 97 * 60; ++f) fly(0);
  EXPECT_EQ(r().rain_drops, 100);
  for (int f = 0; f < 300; ++f) fly(0);
  EXPECT_EQ(r().rain_drops, 100);  // and no more
}

TEST_F(Rain, StartDelaysVaryBetweenRoomStarts) {
  std::set<int> delays;
  for (int k = 0; k < 8; ++k) {
    rt::random_set_seed(100 + k);
    restart_room();
    start_run();
    fly(0);
    delays.insert(static_cast<int>(r().rain_delay));
  }
  EXPECT_GT(delays.size(), 2u);
}

TEST_F(Rain, SetDropCountIgnoresOutOfRangeAndKeepsTheDropsItKeeps) {
  start_run();
  fly(0);
  rain_set_drop_count(r(), 5);
  const std::vector<double> before = r().drops;
  for (int bad : {0, -3, 5001}) {
    rain_set_drop_count(r(), bad);
    EXPECT_EQ(r().rain_drops, 5) << bad;
  }
  rain_set_drop_count(r(), 3);
  EXPECT_EQ(r().rain_drops, 3);
  ASSERT_EQ(r().drops.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r().drops[i], before[i]);
  rain_set_drop_count(r(), 5000);
  EXPECT_EQ(r().rain_drops, 5000);
  for (int k = 3; k < 5000; ++k) {  // new drops within reach of the rain, up to 50 px above it
    ASSERT_GE(r().drops[2 * k], 416 - 680);
    ASSERT_LE(r().drops[2 * k], 416 + 680);
    ASSERT_GE(r().drops[2 * k + 1], 32 - 50);
    ASSERT_LE(r().drops[2 * k + 1], 32);
  }
}

TEST_F(Rain, DropsFallSplashOnTheFloorAndBlocksAndLeaveTheRoomQuietly) {
  start_run();
  fly(0);
  r().rain_started = 1;
  // A solid pixel of a level block of the first room.
  double bx = 0, by = 0;
  bool found = false;
  for (radiation_block* b : rt::all<radiation_block>()) {
    for (double py = b->bbox_top(); py <= b->bbox_bottom() && !found; py += 2)
      for (double px = b->bbox_left(); px <= b->bbox_right() && !found; px += 2)
        if (rt::instance_point_in_mask(*b, px, py)) bx = px, by = py, found = true;
    if (found) break;
  }
  ASSERT_TRUE(found);
  only_drops({{300, 100},     // in the air: falls one step
              {400, 480},     // its third sample (409, 495.6) lies in the floor strip
              {2000, 600},    // below the room, beyond the strip: seeded again, no splash
              {bx, by}});     // on a block
  const size_t splashes_before = r().splashes.size();
  fly(0);
  EXPECT_NEAR(r().drops[0], 315, 1e-9);
  EXPECT_NEAR(r().drops[1], 125.98, 0.005);
  expect_seeded_and_moved(1);
  EXPECT_GE(r().drops[4], 416 - 680);  // seeded, and not moved this frame
  EXPECT_LE(r().drops[4], 416 + 680);
  EXPECT_LE(r().drops[5], 32);
  expect_seeded_and_moved(3);
  const size_t made = r().splashes.size() - splashes_before;
  EXPECT_GE(made, 2u);  // 1 to 3 for each of the two hits
  EXPECT_LE(made, 6u);
  for (const rain::Splash& s : r().splashes) {
    EXPECT_LT(s.vs, 0);  // a fan upward
    EXPECT_GE(s.life, 2);
    EXPECT_LE(s.life, 6);
  }
  // Every drop is one triangle of the list, in the water colour with the drop texture; the
  // first drop's base corner stands 2 px left of it and 10 px below.
  const rt::DrawRecord* tri = nullptr;
  for (const rt::DrawRecord& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Triangle && d.asset == rt::sprite_number(308)) tri = &d;
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->color, rt::make_color_rgb(151, 167, 197));
  EXPECT_NEAR(tri->x, r().drops[0] - 2, 1e-9);
  EXPECT_NEAR(tri->y, r().drops[1] + 10, 1e-9);
  // The splashes are gone within 6 frames.
  for (int f = 0; f < 6; ++f) {
    only_drops({{300, 100}});
    fly(0);
  }
  EXPECT_TRUE(r().splashes.empty());
}

TEST_F(Rain, KeepsFallingOnThePointsScreen) {
  start_run();
  fly(0);
  r().rain_started = 1;
  only_drops({{300, 100}});
  gm().status_gameplay = 5;
  step();
  EXPECT_NEAR(r().drops[1], 125.98, 0.005);
}

// ---- planet 3 -----------------------------------------------------------------------------------

using Snow = OnPlanet<3>;

TEST_F(Snow, DensityFixedPerRoomStartWithItsFirstFlakes) {
  std::set<double> densities;
  for (int k = 0; k < 10; ++k) {
    rt::random_set_seed(40 + k);
    restart_room();
    const snow_emitter* e = rt::find<snow_emitter>();
    ASSERT_NE(e, nullptr);
    const double d = e->flake_density;
    ASSERT_TRUE(d == 10 || d == 5 || d == 2) << d;
    densities.insert(d);
    EXPECT_EQ(rt::instance_number<snow_flake>(), 10 * (d + 1));
    for (const snow_flake* f : rt::all<snow_flake>()) {
      EXPECT_GE(f->x, 0);
      EXPECT_LE(f->x, 960);
      EXPECT_GE(f->y, 0);
      EXPECT_LE(f->y, 540);
    }
  }
  EXPECT_GT(densities.size(), 1u);
}

TEST_F(Snow, LayersFallAndScrollWithTheWorldAndPairsComeEveryInterval) {
  const snow_emitter& e = *rt::find<snow_emitter>();
  const int layer_depth[3] = {-100, -114, -150};
  std::set<int> layers;
  for (const snow_flake* f : rt::all<snow_flake>()) {
    const int layer = static_cast<int>(f->image_index);
    ASSERT_GE(layer, 0);
    ASSERT_LE(layer, 2);
    layers.insert(layer);
    EXPECT_EQ(f->flake_speed, layer + 1);  // the fastest layer draws in front
    EXPECT_EQ(f->depth, layer_depth[layer]);
    EXPECT_EQ(f->sprite_index, rt::sprite_id("spr_snow_flake"));
  }
  EXPECT_EQ(layers.size(), 3u);
  // One frame: each flake falls by its speed and follows world_center.
  std::vector<std::pair<rt::Handle<snow_flake>, std::pair<double, double>>> before;
  for (snow_flake* f : rt::all<snow_flake>()) before.push_back({f, {f->y, f->flake_speed}});
  gm().world_center += 7;
  step();
  for (auto& [h, ys] : before) {
    if (!h) continue;
    EXPECT_EQ(h->y, ys.first + ys.second);
    EXPECT_EQ(h->x, h->origin_x + 7);
  }
  // New flakes come in pairs at y -50, one on the screen and one left of it.
  const int interval = static_cast<int>(e.flake_density);
  std::set<rt::InstId> old;
  for (snow_flake* f : rt::all<snow_flake>()) old.insert(f->id());
  step(interval);
  int on_screen = 0, left = 0;
  for (snow_flake* f : rt::all<snow_flake>()) {
    if (old.count(f->id())) continue;
    EXPECT_LE(f->y, -50 + 3 * interval);
    if (f->origin_x >= 0) ++on_screen;
    if (f->origin_x <= 0) ++left;
  }
  EXPECT_EQ(on_screen, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(Snow, FlakesGoPastTheEdgesAndAllAtTheEndOfTheRun) {
  snow_flake* low = rt::all<snow_flake>().front();
  snow_flake* right = rt::all<snow_flake>().back();
  rt::Handle<snow_flake> hl = low, hr = right;
  low->y = 549;
  low->flake_speed = 2;
  right->origin_x = 971;
  step();
  EXPECT_FALSE(hl);  // y 551 > gui_h + 10
  EXPECT_FALSE(hr);  // x 971 > gui_w + 10
  gm().status_gameplay = 5;
  step();
  EXPECT_LE(rt::instance_number<snow_flake>(), 2);
  // The emitter keeps adding flakes, and they vanish at once.
  for (int f = 0; f < 30; ++f) {
    step();
    EXPECT_LE(rt::instance_number<snow_flake>(), 2);
  }
}

}  // namespace
}  // namespace game

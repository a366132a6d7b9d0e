// The floor strip: laid once at room start, it never shows a gap and keeps its tile count
// however the world scrolls or jumps.
#include <gtest/gtest.h>

#include <algorithm>

#include "run/terrain_ctrl.h"
#include "tests/run/course_fixture.h"

namespace runtest {
namespace {

using game::floor_block;

// The tiles' spans sorted from left to right; true when they cover [from, to] without a gap.
bool strip_closed(double from, double to, double tile_w) {
  std::vector<double> xs;
  for (floor_block* t : rt::all<floor_block>()) xs.push_back(t->x);
  std::sort(xs.begin(), xs.end());
  if (xs.empty() || xs.front() > from) return false;
  double covered = xs.front() + tile_w;
  for (double x : xs) {
    if (x > covered) return false;
    covered = std::max(covered, x + tile_w);
  }
  return covered >= to;
}

TEST(Floor, LaidFromTheRightEdgeAndTheSameOnEveryPlanet) {
  for (int planet = 1; planet <= 3; ++planet) {
    SCOPED_TRACE("planet " + std::to_string(planet));
    CourseRun run;
    run.start(planet, 1, 3, false);
    game::terrain_ctrl* tc = rt::find<game::terrain_ctrl>();
    ASSERT_NE(tc, nullptr);
    const int spr_floor = rt::sprite_id("spr_floor");
    EXPECT_EQ(tc->floor_width, rt::sprite_get_width(spr_floor) - 10);
    std::vector<double> xs;
    for (floor_block* t : rt::all<floor_block>()) {
      xs.push_back(t->x);
      EXPECT_EQ(t->y, 453);
      EXPECT_EQ(t->sprite_index, rt::sprite_id("spr_floor_planet_" + std::to_string(planet)));
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs.back(), 960 + 100);  // the first tile
    EXPECT_GT(xs.front(), -tc->floor_width - 100);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], tc->floor_width);
    EXPECT_EQ(tc->floor_last_inst.get()->x, xs.front());
  }
}

TEST(Floor, NeverAGapAndTheSameTileCount) {
  CourseRun run;
  run.start(2, 1, 5);
  game::terrain_ctrl* tc = rt::find<game::terrain_ctrl>();
  const double w = rt::sprite_get_width(rt::sprite_id("spr_floor_planet_2"));
  const int tiles = rt::instance_number<floor_block>();
  ASSERT_GT(tiles, 0);
  // Forward flight at several speeds; the first step of scroll replaces the first tile.
  run.fly_frame(5);
  EXPECT_EQ(rt::instance_number<floor_block>(), tiles);
  for (double v : {5.0, 3.3, 40.0, 0.7}) {
    for (int k = 0; k < 300; ++k) {
      run.fly_frame(v);
      ASSERT_EQ(rt::instance_number<floor_block>(), tiles);
      ASSERT_TRUE(strip_closed(0, 960, w)) << "speed " << v << " frame " << k;
    }
  }
  // A jump of several tile widths at once (a habitat entered left of the centre).
  run.gm()->world_jump_dist = 3.5 * tc->floor_width;
  run.fly_frame(0);
  for (int k = 0; k < 3; ++k) run.fly_frame(0);
  EXPECT_EQ(rt::instance_number<floor_block>(), tiles);
  EXPECT_TRUE(strip_closed(0, 960, w));
  EXPECT_EQ(tc->floor_last_inst.get()->x,
            [] {
              double m = 1e18;
              for (floor_block* t : rt::all<floor_block>()) m = std::min(m, t->x);
              return m;
            }());
}

}  // namespace
}  // namespace runtest

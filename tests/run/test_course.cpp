// The course of a planet: rooms, levels, habitats in their gaps, the launch building and the
// wall, every room one of the templates, and the rolls that come with each room.
#include <gtest/gtest.h>

#include <random>

#include "tests/run/course_fixture.h"

namespace runtest {
namespace {

struct ZoneCase {
  int zone;
  int rooms;           // rooms built in all
  int first_level;
  int habitats_before;  // habitats_reached at the start
  std::vector<int> habitat_after;  // the habitat follows the room of this index
};

const ZoneCase kZones[] = {
    {1, 34, 1, 0, {5, 14, 24}},
    {2, 29, 2, 1, {9, 19}},
    {3, 20, 3, 2, {10}},
    {4, 10, 3, 3, {}},
};

// The level of room i (1-based) from landing zone z.
int expected_level(const ZoneCase& zc, int i) {
  int level = zc.first_level;
  for (int h : zc.habitat_after)
    if (i > h) level = std::min(level + 1, 3);
  return level;
}

// Everything the structure of a course must show, for one flown course.
void check_structure(CourseRun& run, const ZoneCase& zc, const std::string& where) {
  SCOPED_TRACE(where);
  game_main* gm = run.gm();
  ASSERT_EQ(static_cast<int>(run.rooms.size()), zc.rooms);
  EXPECT_EQ(gm->block_rooms_created_total, zc.rooms);
  EXPECT_EQ(gm->block_room_count, 0);

  int hazards_in_bad_rooms = 0;
  for (const BuiltRoom& r : run.rooms) {
    SCOPED_TRACE("room " + std::to_string(r.index));
    EXPECT_EQ(r.level, expected_level(zc, r.index));
    EXPECT_FALSE(r.unplaced);
    const int k = matching_template(r);
    ASSERT_GE(k, 0) << r.cells;
    // The counts the template gives: B and Z cells hold collectibles, letters hold blocks.
    const std::string t = game::level_blocks[r.level][k];
    int want_junk = 0, want_blocks = 0;
    for (char ch : t) {
      if (ch == 'B' || ch == 'Z') ++want_junk;
      else if (game::block_letter_is_block(ch)) ++want_blocks;
    }
    EXPECT_EQ(r.junk, want_junk);
    EXPECT_EQ(r.blocks, want_blocks);
    EXPECT_LE(r.power_ups, 1);  // only the Z cell rolls a kind other than a mineral
    for (const BuiltRoom::Piece& p : r.pieces) {
      if (t[p.cell] == 'Z') {  // a Z cell's mineral is never a gem or an artifact piece
        EXPECT_EQ(p.is_gem, 0);
        EXPECT_EQ(p.is_artifact, 0);
      } else {
        EXPECT_EQ(p.junk_type, 0);
        EXPECT_FALSE(p.is_gem && p.is_artifact);
      }
      if (r.level == 1) { EXPECT_EQ(p.is_artifact, 0); }  // no piece in zone 1
    }
    // No hazard in zone 1, in the first room of the run, or in the last two rooms.
    if (!r.hazards.empty() && (r.level == 1 || r.index == 1 || r.block_room_count_after < 2))
      ++hazards_in_bad_rooms;
  }
  EXPECT_EQ(hazards_in_bad_rooms, 0);

  // Rooms follow each other edge to edge, with a 370 px gap where a habitat stands.
  size_t b = 0;
  for (size_t i = 1; i < run.rooms.size(); ++i) {
    const double gap = run.rooms[i - 1].left_world - (run.rooms[i].left_world + 960);
    const bool habitat_here =
        std::find(zc.habitat_after.begin(), zc.habitat_after.end(), static_cast<int>(i)) !=
        zc.habitat_after.end();
    EXPECT_DOUBLE_EQ(gap, habitat_here ? 370 : 0) << "after room " << i;
    if (habitat_here) {
      ASSERT_LT(b, run.buildings.size());
      EXPECT_DOUBLE_EQ(run.building_world_x[b], run.rooms[i - 1].left_world - 180);
      // Named after the habitats reached so far: each one flown past counted when its pad lit.
      EXPECT_EQ(run.buildings[b].field("building_id"), zc.habitats_before + 1 + b);
      EXPECT_EQ(run.buildings[b].field("endgame"), 0);
      ++b;
    }
  }
  // The launch building and the wall after the last room.
  ASSERT_EQ(run.buildings.size(), b + 1);
  const BuiltRoom& last = run.rooms.back();
  EXPECT_EQ(run.buildings.back().field("endgame"), 1);
  EXPECT_EQ(run.buildings.back().field("building_id"), zc.habitats_before + 1 + b);
  // Landing at a habitat: it stands behind the capsule with its door shut.
  ASSERT_EQ(run.start_habitat.size(), zc.zone > 1 ? 1u : 0u);
  if (zc.zone > 1) {
    EXPECT_EQ(run.start_habitat[0].field("building_id"), zc.habitats_before);
    EXPECT_DOUBLE_EQ(run.start_habitat[0].x, 940);
    EXPECT_DOUBLE_EQ(run.start_habitat[0].y, 480);
  }
  EXPECT_DOUBLE_EQ(run.building_world_x.back(), last.left_world - 230);
  ASSERT_EQ(run.wall.size(), 4u);
  EXPECT_DOUBLE_EQ(run.wall_world_x, last.left_world - 640);
  std::vector<double> ys;
  for (auto* w : run.wall) {
    ys.push_back(w->y);
    EXPECT_EQ(w->image_index, 0);
    EXPECT_EQ(w->image_angle, 0);
    EXPECT_EQ(w->sprite_index, rt::sprite_id("spr_infrared_X"));
  }
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<double>{28, 170, 312, 454}));
  // The scroll stops 1770 px after the last room was built, exactly at the limit, with the
  // launch building about mid-screen and the wall near the left edge.
  EXPECT_DOUBLE_EQ(run.limit_world, 1770);
  EXPECT_DOUBLE_EQ(gm->distance_traveled, gm->block_room_limit);
  // world_center keeps the overshoot of the last scrolling frame.
  const int v = static_cast<int>(run.speed);
  EXPECT_DOUBLE_EQ(gm->world_center - gm->distance_traveled, (v - 1770 % v) % v);
  const double launch_x = run.building_world_x.back() + gm->distance_traveled;
  EXPECT_GE(launch_x, 480);
  EXPECT_LT(launch_x, 480 + run.speed);
  EXPECT_GE(run.wall_world_x + gm->distance_traveled, 70);
  EXPECT_LT(run.wall_world_x + gm->distance_traveled, 70 + run.speed);
}

TEST(Course, StructureFromEveryLandingZone) {
  for (const ZoneCase& zc : kZones) {
    CourseRun run;
    run.start(1, zc.zone, 1000 + zc.zone);
    EXPECT_EQ(run.gm()->habitats_reached, zc.habitats_before);
    EXPECT_EQ(run.gm()->block_level, zc.first_level);
    run.fly_to_end(5);
    check_structure(run, zc, "planet 1, zone " + std::to_string(zc.zone));
  }
}

TEST(Course, StructureOnEveryPlanetAndManyRandomSeeds) {
  std::random_device rd;
  const uint64_t base = (static_cast<uint64_t>(rd()) << 20) ^ rd();
  for (int n = 0; n < 24; ++n) {
    const uint64_t seed = base + n;
    const int planet = 1 + n % 3;
    const ZoneCase& zc = kZones[(n / 3) % 4];
    CourseRun run;
    run.start(planet, zc.zone, seed);
    run.fly_to_end(40);
    check_structure(run, zc, "seed source " + std::to_string(seed) + ", planet " +
                                 std::to_string(planet) + ", zone " + std::to_string(zc.zone));
    if (HasFatalFailure()) return;
  }
}

// The course reseeds at every room: the same seed source gives the same course, another source
// another one, and within a course the generator's seed changes with every room.
TEST(Course, EveryRoomDrawsFromAFreshSeed) {
  auto course = [](uint64_t source, std::vector<uint64_t>* seeds) {
    CourseRun run;
    run.start(2, 1, source);
    std::string layout;
    int rooms = 0;
    while (run.gm()->block_room_count > 0) {
      run.fly_frame(40);
      if (static_cast<int>(run.rooms.size()) != rooms) {
        rooms = static_cast<int>(run.rooms.size());
        if (seeds) seeds->push_back(rt::random_get_seed());
      }
    }
    for (const BuiltRoom& r : run.rooms) layout += r.cells + "|";
    return layout;
  };
  std::vector<uint64_t> seeds;
  const std::string a = course(77, &seeds);
  EXPECT_EQ(a, course(77, nullptr));
  EXPECT_NE(a, course(78, nullptr));
  std::sort(seeds.begin(), seeds.end());
  EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end()) << "a room reused a seed";
}

// The second room comes once the first has scrolled 860 px; later ones every 960 px.
TEST(Course, RoomsComeAsTheBorderReachesTheLeftEdge) {
  CourseRun run;
  run.start(1, 1, 3);
  std::vector<double> built_at;
  size_t rooms = run.rooms.size();
  while (built_at.size() < 3) {
    run.fly_frame(5);
    if (run.rooms.size() != rooms) {
      rooms = run.rooms.size();
      built_at.push_back(run.gm()->distance_traveled);
    }
  }
  EXPECT_DOUBLE_EQ(built_at[0], 860);
  EXPECT_DOUBLE_EQ(built_at[1], 860 + 960);
  EXPECT_DOUBLE_EQ(built_at[2], 860 + 2 * 960);
}

// Hazards by planet at the new room's left edge, the growing lava chance, and at most one
// satellite a zone, over several seeds of a course from the planet's start.
TEST(Course, HazardAndSatelliteRolls) {
  auto zone_of = [](int index) { return index <= 5 ? 1 : index <= 14 ? 2 : index <= 24 ? 3 : 4; };
  for (int planet = 1; planet <= 3; ++planet) {
    int level2_rolled = 0, level2_hazards = 0, level3_rolled = 0, level3_hazards = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("planet " + std::to_string(planet) + ", seed " + std::to_string(seed));
      CourseRun run;
      run.start(planet, 1, 500 + seed * 7 + planet);
      run.fly_to_end(40);
      std::map<int, int> satellites_per_zone;
      int level3_index = 0;
      for (const BuiltRoom& r : run.rooms) {
        if (r.satellite) ++satellites_per_zone[zone_of(r.index)];
        const char* want = planet == 1 ? "lava_block" : planet == 2 ? "fish_light" : "ice_cave";
        for (const auto& h : r.hazards) {
          EXPECT_EQ(h.kind, want);
          EXPECT_DOUBLE_EQ(h.x, r.left_x);
        }
        EXPECT_LE(r.hazards.size(), 1u);
        const bool rolled = r.level > 1 && r.index > 1 && r.block_room_count_after > 1;
        if (!rolled) continue;
        const bool hazard = !r.hazards.empty();
        if (r.level == 2) ++level2_rolled, level2_hazards += hazard;
        if (r.level == 3) {
          ++level3_rolled, level3_hazards += hazard;
          ++level3_index;
          // Lava is certain from the 11th rolled room of level 3; a lure whenever none is out.
          if ((planet == 1 && level3_index >= 11) || planet == 2) {
            EXPECT_TRUE(hazard) << "room " << r.index;
          }
        }
      }
      // One satellite at most a zone; from the third room of a zone the chance is 3/6, 4/6, 5/6
      // and then certain, so the longer zones always get theirs.
      for (auto [z, n] : satellites_per_zone) EXPECT_LE(n, 1) << "zone " << z;
      for (int z = 2; z <= 4; ++z) EXPECT_EQ(satellites_per_zone[z], 1) << "zone " << z;
      EXPECT_EQ(run.gm()->bal_lava_prob, planet == 1 ? 51 : 15);
    }
    // Rough rates: planet 1 level 2 29 %, planet 2 level 2 83 %, planet 3 49 % and 74 %.
    const double r2 = double(level2_hazards) / level2_rolled;
    const double r3 = double(level3_hazards) / level3_rolled;
    const double lo2[4] = {0, 0.1, 0.65, 0.3}, hi2[4] = {0, 0.5, 1.0, 0.7};
    EXPECT_GT(r2, lo2[planet]);
    EXPECT_LT(r2, hi2[planet]);
    if (planet == 3) {
      EXPECT_GT(r3, 0.55);
      EXPECT_LT(r3, 0.9);
    }
  }
}

}  // namespace
}  // namespace runtest

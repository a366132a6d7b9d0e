// A planet room for the course tests: the real game headless (kt::Game), the run started by the
// capsule's own call, and a flight that keeps the astronaut aloft, supplied and at a chosen
// speed so the world scrolls through the whole course. Every frame's new block rooms are taken
// apart again into their cells, so a test can compare them with the templates.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "campaign/tutorial.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/spawn_seam.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/capsule.h"
#include "run/course.h"
#include "run/game_main.h"
#include "run/radiation_block.h"
#include "run/run_start.h"

namespace runtest {

using game::game_main;

// One block room as built: its level, its left edge in world terms (x - distance_traveled at
// the frame it was built), its cells, and what stood there.
struct BuiltRoom {
  int index = 0;  // 1 = the first room of the run
  int level = 0;
  double left_world = 0;
  double left_x = 0;  // the left edge in room coordinates in the frame it was built
  int block_room_count_after = 0;
  std::string cells = std::string(72, '0');  // block letters, 'j' for a collectible, '0' empty
  int junk = 0, blocks = 0;
  int power_ups = 0;  // collectibles of a rolled type other than a mineral
  struct Piece {
    int cell;
    double junk_type, is_gem, is_artifact;
  };
  std::vector<Piece> pieces;  // the collectibles, in the order made
  std::vector<game::SpawnRequest> hazards;  // lava_block, fish_light, ice_cave of this frame
  bool satellite = false;
  bool unplaced = false;  // a block or collectible outside the room's cells
};

// Which template of the level the room is (-1: none). A collectible must stand on B or Z, a
// block on its letter, nothing elsewhere.
inline int matching_template(const BuiltRoom& r) {
  for (int k = 0; k < game::level_block_count(r.level); ++k) {
    const char* t = game::level_blocks[r.level][k];
    bool ok = true;
    for (int i = 0; i < 72 && ok; ++i) {
      const char want = t[i], got = r.cells[i];
      if (want == 'B' || want == 'Z')
        ok = got == 'j';
      else if (game::block_letter_is_block(want))
        ok = got == want;
      else
        ok = got == '0';
    }
    if (ok) return k;
  }
  return -1;
}

class CourseRun {
 public:
  kt::Game g;
  std::vector<BuiltRoom> rooms;
  std::vector<game::SpawnRequest> buildings;  // in the order placed
  std::vector<game::SpawnRequest> start_habitat;  // the habitat landed at (door shut)
  std::vector<double> building_world_x;       // x - distance_traveled at placement
  std::vector<game::radiation_block*> wall;   // the four blocks of the end wall
  double wall_world_x = 0;
  double limit_world = 0;       // block_room_limit when set
  int frames_run = 0;
  double speed = 0;  // the speed of the last flight frame
  // Does what the satellite's creation does to the controller (it clears satellite_available
  // and sets the border back), since satellites come with a later part of the game.
  bool emulate_satellite = true;

  // Starts room_planet on planet p at landing zone z with the seed source, and the run (unless
  // run is false: the room stands before the run, status 0). `before` runs just before the room
  // starts again with the chosen planet, to set globals or the save file.
  template <class F>
  void start(int planet, int zone, uint64_t seed_source, bool run, F before) {
    g.seed(seed_source);
    game::tutorial_switch(0);  // a player past the tutorial
    g.start_room("room_planet");
    g.step(1);
    game::global.game_planet = planet;
    game::global.land_zone = zone;
    game::global.planet_landed = 0;
    before();
    rt::room_restart();
    g.step(1);
    ASSERT_NE(gm(), nullptr);
    ASSERT_EQ(gm()->status_gameplay, 0);
    if (run) hand_over();
  }
  void start(int planet, int zone, uint64_t seed_source, bool run = true) {
    start(planet, zone, seed_source, run, [] {});
  }

  // The capsule's own hand-over, without waiting for its landing and door.
  void hand_over() {
    game::capsule* c = rt::find<game::capsule>();
    ASSERT_NE(c, nullptr);
    game::capsule_action(*c, 0);
    ASSERT_EQ(gm()->status_gameplay, 2);
    seen_blocks_.clear();
    seen_requests_ = 0;
    collect(/*first=*/true);
  }

  game_main* gm() { return rt::find<game_main>(); }
  game::astronaut* astro() { return rt::find<game::astronaut>(); }

  // One frame of level flight at speed v: aloft at y near the left edge, tank and hearts full.
  void fly_frame(double v, double y = 300) {
    speed = v;
    if (game::astronaut* a = astro()) {
      a->y = y;
      a->y_prev = y;
      a->vert_speed = gm()->gravity_force;
      a->horz_speed = v;
      // Left of x 100 he picks nothing up (pick-ups happen right of x 200), so no wheel token
      // pauses the run.
      if (a->x > 100) a->x = 100;
    }
    gm()->air_avail = 100;
    gm()->health_left = 3;
    gm()->health_counter = 30;
    // The wandering enemies roam but open no fight: the flight goes on through the whole course.
    for (const char* kind : {"enemy_01", "enemy_02", "enemy_03", "enemy_04", "enemy_05"})
      if (const rt::ObjectKind* k = rt::object_kind(kind))
        for (rt::Instance* e : rt::all_of_kind(k->type)) game::spawn_seam::set_fields(e, {{"fight_mode", 1}});
    g.step(1);
    ++frames_run;
    ASSERT_NE(gm(), nullptr) << "the planet room ended: now in " << rt::room_name();
    // A lamp-fish lure is taken out as soon as it comes: none is ever out, so every rolled room
    // of planet 2 rolls afresh.
    if (const rt::ObjectKind* k = rt::object_kind("fish_light"))
      for (rt::Instance* lure : rt::all_of_kind(k->type)) rt::instance_destroy(lure);
    // An ice cave goes before it builds its own blocks: the rooms' blocks stay the templates' own.
    if (const rt::ObjectKind* k = rt::object_kind("ice_cave"))
      for (rt::Instance* cave : rt::all_of_kind(k->type)) rt::instance_destroy(cave);
    collect(false);
  }

  // Flies until the world stands at the end of the course (or max frames): the first frame of
  // forward flight that no longer scrolls.
  void fly_to_end(double v, int max_frames = 200000) {
    for (int k = 0; k < max_frames; ++k) {
      fly_frame(v);
      if (::testing::Test::HasFatalFailure()) return;
      if (gm()->block_room_count == 0 && gm()->block_room_limit != 0 && gm()->world_moving == 0)
        return;
    }
    ADD_FAILURE() << "the course did not end";
  }

 private:
  void collect(bool first) {
    game_main* m = gm();
    const auto& req = game::spawn_seam::requests();
    const double dt = m->distance_traveled;
    (void)first;
    const bool new_room = static_cast<int>(rooms.size()) < m->block_rooms_created_total;
    std::vector<game::SpawnRequest> fresh(req.begin() + seen_requests_, req.end());
    seen_requests_ = req.size();

    for (const auto& r : fresh) {
      if (r.kind == "building" && r.field("door_allow_open", 1) == 0) {
        start_habitat.push_back(r);
      } else if (r.kind == "building") {
        buildings.push_back(r);
        building_world_x.push_back(r.x - dt);
      }
      if (emulate_satellite && r.kind == "satellite") {
        m->satellite_available = 0;
        m->satellite_chance_border = m->satellite_chance_border_base;
      }
    }

    std::vector<game::radiation_block*> blocks;
    for (auto* b : rt::all<game::radiation_block>())
      if (seen_blocks_.insert(b->id()).second) blocks.push_back(b);
    if (!new_room) {
      EXPECT_TRUE(blocks.empty()) << "blocks appeared without a new room";
      return;
    }

    BuiltRoom room;
    room.index = static_cast<int>(rooms.size()) + 1;
    room.level = m->block_level;
    room.block_room_count_after = m->block_room_count;
    // The room's left edge: the border as block_new used it. building_new moved it on for the
    // last room, so take it from the cells' own frame of reference.
    const bool last = m->block_room_count == 0;
    double border = m->block_border_x;
    if (last) border += 370;  // the launch building's gap opened after the room was built
    room.left_world = border - dt;
    room.left_x = border;
    for (auto* b : blocks) {
      if (last && b->block_char == "X" && b->origin_x == b->x && b->image_angle == 0 &&
          b->origin_x < border - 100) {
        wall.push_back(b);
        wall_world_x = b->x - dt;
        continue;
      }
      const double c = (b->origin_x - border + 40) / game::kCellW;
      const double r = (b->origin_y + 40.5) / game::kCellH;
      place(room, c, r, b->block_char.empty() ? '?' : b->block_char[0]);
      ++room.blocks;
    }
    for (const auto& r : fresh) {
      if (r.kind == "junk") {
        const double c = (r.x - border - 40) / game::kCellW, rr = (r.y - 40) / game::kCellH;
        place(room, c, rr, 'j');
        room.pieces.push_back({static_cast<int>(rr) * 12 + static_cast<int>(c), r.field("junk_type"),
                               r.field("is_gem"), r.field("is_artifact")});
        ++room.junk;
        if (r.field("junk_type") != 0) ++room.power_ups;
      } else if (r.kind == "lava_block" || r.kind == "fish_light" || r.kind == "ice_cave") {
        room.hazards.push_back(r);
      } else if (r.kind == "satellite") {
        room.satellite = true;
      }
    }
    if (last) limit_world = m->block_room_limit - dt;
    rooms.push_back(room);
  }

  static void place(BuiltRoom& room, double c, double r, char what) {
    const int ci = static_cast<int>(c), ri = static_cast<int>(r);
    if (ci != c || ri != r || ci < 0 || ci >= 12 || ri < 0 || ri >= 6) {
      room.unplaced = true;
      return;
    }
    room.cells[12 * ri + ci] = what;
  }

  std::set<rt::InstId> seen_blocks_;
  size_t seen_requests_ = 0;
};

}  // namespace runtest

// The steady flight that the benchmarks measure: the real game in room_planet, the run started by
// the capsule's hand-over, and the astronaut held level at full forward speed (5 px a frame) with
// air and hearts topped up, while the world scrolls through every block room to the launch
// building. The course is the same at every run (a fixed seed per planet).
#pragma once

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame/globals.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/capsule.h"
#include "run/game_main.h"
#include "run/run_start.h"
#include "temp_storage.h"

namespace bench {

// Starts the course of planet p (the backend must be installed); false when the game did not
// come up (the assets are not built). A fresh start runs the runtime from its start; else the
// game that runs goes on to planet p as it would in play (its assets stay loaded).
inline bool start_course(int planet, bool headless = true, bool fresh = true) {
  if (fresh || !rt::find<game::game_main>()) {
    rt::runtime_shutdown();
    rt::set_seed_source(1000 + planet);
    rt::runtime_start_in_room("room_planet");
    rt::RunConfig cfg;
    cfg.headless = headless;
    rt::runtime_init(cfg);
    for (int f = 0; f < 100 && !rt::find<game::game_main>(); ++f) rt::run_frame();
  }
  if (!rt::find<game::game_main>()) return false;
  game::global.game_planet = planet;
  game::global.land_zone = 1;
  game::global.planet_landed = 0;
  rt::room_restart();
  rt::run_frame();
  game::capsule* cap = rt::find<game::capsule>();
  if (!rt::find<game::game_main>() || !cap) return false;
  game::capsule_action(*cap, 0);
  return true;
}

// Holds the astronaut level at full speed before a frame; false when there is no astronaut.
inline bool hold_level() {
  game::game_main* gm = rt::find<game::game_main>();
  game::astronaut* a = rt::find<game::astronaut>();
  if (!gm || !a) return false;
  a->control_active = 0;
  a->x = std::min(a->x, 100.0);  // no pick-ups left of x 200: no wheel token pauses the run
  a->y = 300;
  a->vert_speed = gm->gravity_force;
  a->horz_speed = 5;
  gm->air_avail = 100;
  gm->health_left = 3;
  gm->health_counter = 30;
  return true;
}

// The world stopped at the launch building: the course is flown.
inline bool course_over() {
  const game::game_main* gm = rt::find<game::game_main>();
  return !gm || (gm->block_room_count == 0 && gm->block_room_limit != 0 && gm->world_moving == 0);
}

// The CPU time of the whole process so far (all its threads), in ms.
inline double process_cpu_ms() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The process's resident size now and at its peak, in MB (from /proc/self/status).
inline double resident_mb(const char* field = "VmRSS:") {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) kb = std::atof(line + n);
  std::fclose(f);
  return kb / 1024.0;
}

}  // namespace bench

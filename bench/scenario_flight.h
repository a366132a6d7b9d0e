// The flight that the browser benchmark measures, in the scenario language, so that the page
// (through its test hook) and the desktop (web_frame_cost_bench) run the very same frames: planet
// 1 from the capsule's hand-over, the astronaut held level at full forward speed (set again every
// 10 frames, with air and hearts topped up), 3000 frames of step and draw on the headless backend.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/core.h"
#include "platform/headless/script.h"

namespace bench {

inline std::string flight_setup() {
  return "seed 77\nroom room_planet\nframes 2\ncall capsule_action 0\n"
         "set astronaut.control_active 0\nframes 20\n";
}

inline std::string flight_frames(int seconds = 50) {
  std::string s;
  for (int k = 0; k < seconds * 6; ++k)
    s += "set astronaut.x 400\nset astronaut.y 300\nset astronaut.vert_speed 7\n"
         "set astronaut.horz_speed 5\nset game_main.air_avail 100\nset game_main.health_left 3\n"
         "frames 10\n";
  return s;
}

struct FlightCost {
  bool ok = false;
  std::string error;
  int frames = 0;
  double ms = 0;  // the flight's frames only (the set-up is not timed)
  double distance = 0;
};

// Runs the flight headless (the game's start-up included, untimed).
inline FlightCost fly(int seconds = 50) {
  FlightCost out;
  rt::script::Runner runner;
  if (!runner.run(flight_setup())) {
    out.error = runner.error();
    return out;
  }
  const uint64_t f0 = rt::frame_count();
  const auto t0 = std::chrono::steady_clock::now();
  out.ok = runner.run(flight_frames(seconds));
  out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  out.frames = static_cast<int>(rt::frame_count() - f0);
  out.error = runner.error();
  std::string d;
  if (rt::field_get("game_main.distance_traveled", d)) out.distance = std::atof(d.c_str());
  return out;
}

}  // namespace bench

// The headless backend's books, for tests and benchmarks (make_headless_backend is declared in
// platform/backend.h).
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace rt {
namespace headless {

struct Stats {
  uint64_t frames = 0;          // frames finished by the renderer
  uint64_t triangles = 0;       // every triangle since the last reset
  int frame_triangles = 0;      // triangles of the current (or last finished) frame
  uint64_t voices_started = 0;  // voices the audio device was asked to start
};
const Stats& stats();
void reset_stats();

}  // namespace headless
}  // namespace rt

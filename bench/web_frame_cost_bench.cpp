// The desktop's figure for the browser benchmark (bench/web_frame_cost.mjs): the flight of
// bench/scenario_flight.h, step and draw per frame, headless. The page runs the same flight.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/scenario_flight.h"

namespace {

void BM_ScenarioFlight(benchmark::State& state) {
  // The best flight, as the page's figure is its best flight after a warm-up.
  bench::FlightCost best;
  double best_ms = 0;
  for (auto _ : state) {
    const bench::FlightCost c = bench::fly();
    if (!c.ok || c.frames <= 0) {
      state.SkipWithError(c.error.c_str());
      return;
    }
    const double ms = c.ms / c.frames;
    std::printf("flight: %d frames, %.4f ms a frame (step and draw), distance %.0f px\n", c.frames,
                ms, c.distance);
    if (best.frames == 0 || ms < best_ms) {
      best = c;
      best_ms = ms;
    }
  }
  state.counters["frames"] = best.frames;
  state.counters["ms_per_frame"] = best_ms;
  state.counters["distance"] = best.distance;
}
BENCHMARK(BM_ScenarioFlight)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();

// The desktop's figure for the browser benchmark (bench/web_frame_cost.mjs): the flight of
// bench/scenario_flight.h, step and draw per frame, headless. The page runs the same flight.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/scenario_flight.h"

namespace {

void BM_ScenarioFlight(benchmark::State& state) {
  bench::FlightCost last;
  for (auto _ : state) last = bench::fly();
  if (!last.ok) state.SkipWithError(last.error.c_str());
  state.counters["frames"] = last.frames;
  state.counters["ms_per_frame"] = last.frames > 0 ? last.ms / last.frames : 0;
  state.counters["distance"] = last.distance;
  std::printf("flight: %d frames, %.4f ms a frame (step and draw), distance %.0f px\n", last.frames,
              last.frames > 0 ? last.ms / last.frames : 0, last.distance);
}
BENCHMARK(BM_ScenarioFlight)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

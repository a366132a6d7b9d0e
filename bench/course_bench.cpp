// A whole planet course, headless: the course flight of bench/flight.h (the real game in
// room_planet, the run started by the capsule's hand-over, the astronaut held level at full speed
// through every block room to the launch building). Reports the time per frame of the step phase
// (input, alarms, step events, motion) and of the draw phase (world and GUI layers, the end of the
// frame), median, 99th percentile and worst, for each planet; the same of the thread's CPU time a
// frame (what the frame itself costs, whatever else the machine runs); and the resident size once
// the flight has settled and at its end.
//
// The split: a marker object with the greatest depth draws first in the world layer, so the
// time from the start of the frame to its draw event is the step phase (the room's background
// layers, drawn just before it, count to the step), and the rest of the frame is the draw phase.
//
// BM_LongFlight flies the three courses again and again in one run of the game (each course goes
// on from the last, as in play) and reports the resident size at the end of each: it should stay
// flat.
//
// Run: build/bench/course_bench (the assets must be built: the `assets` target);
// COURSE_BENCH_SLOW=1 also lists the frames above 1 ms (or 0.3 ms of CPU).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "flight.h"
#include "platform/backend.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_draw_start;

struct course_bench_marker : rt::Object<course_bench_marker> {
  void on_draw() override { g_draw_start = Clock::now(); }
};
RT_REGISTER_OBJECT(course_bench_marker);

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The frame after which the resident size should stay flat (the first rooms are built by then).
constexpr int kSettledFrame = 600;

// The CPU time of this thread in ms: on a busy machine the wall clock also counts the time the
// system gave to other processes, this only the frame's own work.
double thread_cpu_ms() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Figures {
  std::vector<double> step, draw;
  std::vector<double> cpu;  // the whole frame's thread CPU time
  int rooms = 0;
  double distance = 0;
  double rss_settled = 0, rss_end = 0;  // MB resident at kSettledFrame and at the course's end
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double p99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() * 99 / 100];
}
double worst(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Flies a whole course of planet p from its start (a fresh game, or the one that runs); false
// when the game did not come up.
bool fly_course(int planet, Figures& out, bool fresh = true) {
  if (!bench::start_course(planet, true, fresh)) return false;
  game::game_main* gm = rt::find<game::game_main>();
  auto* marker = rt::instance_create<course_bench_marker>(0, 0);
  marker->depth = 1e9;

  for (int f = 0; f < 20000; ++f) {
    if (!bench::hold_level()) return false;
    const double c0 = thread_cpu_ms();
    const Clock::time_point t0 = Clock::now();
    g_draw_start = t0;
    rt::run_frame();
    const Clock::time_point t1 = Clock::now();
    out.cpu.push_back(thread_cpu_ms() - c0);
    out.step.push_back(ms(g_draw_start - t0));
    out.draw.push_back(ms(t1 - g_draw_start));
    if (std::getenv("COURSE_BENCH_SLOW") && (out.step.back() + out.draw.back() > 1 || out.cpu.back() > 0.3))
      std::printf("slow frame %d: step %.3f draw %.3f (CPU %.3f), room %d\n", f, out.step.back(),
                  out.draw.back(), out.cpu.back(), gm->block_rooms_created_total);
    if (f == kSettledFrame) out.rss_settled = bench::resident_mb();
    if (bench::course_over()) break;
  }
  out.rss_end = bench::resident_mb();
  out.rooms = gm->block_rooms_created_total;
  out.distance = gm->distance_traveled;
  if (fresh) rt::runtime_shutdown();
  return true;
}

void BM_PlanetCourse(benchmark::State& state) {
  const int planet = static_cast<int>(state.range(0));
  Figures fig;
  for (auto _ : state) {
    fig = Figures{};
    if (!fly_course(planet, fig)) {
      state.SkipWithError("the planet room did not start (build the `assets` target)");
      return;
    }
    double total = 0;
    for (size_t k = 0; k < fig.step.size(); ++k) total += fig.step[k] + fig.draw[k];
    state.SetIterationTime(total / 1000.0);
  }
  state.counters["frames"] = static_cast<double>(fig.step.size());
  state.counters["rooms"] = fig.rooms;
  state.counters["step_median_ms"] = median(fig.step);
  state.counters["step_worst_ms"] = worst(fig.step);
  state.counters["draw_median_ms"] = median(fig.draw);
  state.counters["draw_worst_ms"] = worst(fig.draw);
  std::vector<double> both(fig.step.size());
  for (size_t k = 0; k < both.size(); ++k) both[k] = fig.step[k] + fig.draw[k];
  state.counters["frame_median_ms"] = median(both);
  state.counters["frame_worst_ms"] = worst(both);
  state.counters["frame_p99_ms"] = p99(both);
  state.counters["cpu_frame_p99_ms"] = p99(fig.cpu);
  state.counters["cpu_frame_worst_ms"] = worst(fig.cpu);
  state.counters["rss_settled_mb"] = fig.rss_settled;
  state.counters["rss_end_mb"] = fig.rss_end;
  std::printf(
      "planet %d: %zu frames, %d rooms, %.0f px | step median %.4f worst %.4f | draw median %.4f "
      "worst %.4f | frame median %.4f p99 %.4f worst %.4f | thread CPU a frame p99 %.4f worst "
      "%.4f (ms) | resident %.1f MB at frame %d, %.1f MB at the end\n",
      planet, fig.step.size(), fig.rooms, fig.distance, median(fig.step), worst(fig.step),
      median(fig.draw), worst(fig.draw), median(both), p99(both), worst(both), p99(fig.cpu),
      worst(fig.cpu), fig.rss_settled, kSettledFrame, fig.rss_end);
}
BENCHMARK(BM_PlanetCourse)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

void BM_LongFlight(benchmark::State& state) {
  const int laps = static_cast<int>(state.range(0));
  std::vector<double> rss;
  for (auto _ : state) {
    rss.clear();
    for (int lap = 0; lap < laps; ++lap) {
      Figures fig;
      if (!fly_course(1 + lap % 3, fig, false)) {
        state.SkipWithError("the planet room did not start (build the `assets` target)");
        return;
      }
      rss.push_back(fig.rss_end);
    }
    rt::runtime_shutdown();
  }
  std::printf("long flight, %d courses in one game: resident at the end of each (MB):", laps);
  for (double r : rss) std::printf(" %.1f", r);
  std::printf("\n");
  state.counters["rss_first_course_mb"] = rss.front();
  state.counters["rss_last_course_mb"] = rss.back();
  state.counters["rss_growth_after_first_mb"] = rss.back() - rss.front();
}
BENCHMARK(BM_LongFlight)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
#ifdef KELMAR_ASSETS_DIR
  if (!std::getenv("KELMAR_ASSETS")) rt::set_assets_dir(KELMAR_ASSETS_DIR);
#endif
  bench::TempStorage storage;
  rt::set_backend(rt::make_headless_backend());
  rt::clock_set_driven(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

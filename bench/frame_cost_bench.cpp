// Instructions per frame in steady flight, counted by callgrind (so the figure is the same at
// every run, whatever else the machine is doing). For each planet the benchmark runs itself
// twice under `valgrind --tool=callgrind`: once counting only the step phase of each frame, once
// only the draw phase, over frames 300 to 1500 of the course flight of bench/flight.h (the first
// frames, with the capsule's hand-over, are left out). Reports step, draw and frame instructions
// a frame.
//
// The split is course_bench's: a marker with the greatest depth draws first in the world layer;
// from the start of the frame to its draw event is the step phase (the room's background layers,
// drawn just before it, count to the step), and the rest of the frame is the draw phase.
//
// Run: build/bench/frame_cost_bench (needs valgrind and the built assets).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "flight.h"
#include "platform/backend.h"

namespace {

constexpr int kWarmFrames = 300;
constexpr int kFrames = 1200;

enum class Phase { Step, Draw };
Phase g_phase = Phase::Step;
bool g_collecting = false;

// Turns callgrind's counting on or off (it only knows a toggle).
void collect(bool on) {
  if (on == g_collecting) return;
  g_collecting = on;
  CALLGRIND_TOGGLE_COLLECT;
}

struct frame_cost_marker : rt::Object<frame_cost_marker> {
  void on_draw() override { collect(g_phase == Phase::Draw); }
};
RT_REGISTER_OBJECT(frame_cost_marker);

// The child: flies the course and has callgrind count the chosen phase of each measured frame.
int child(Phase phase, int planet) {
  g_phase = phase;
  if (!bench::start_course(planet)) return 1;
  for (int f = 0; f < kWarmFrames; ++f) {
    bench::hold_level();
    rt::run_frame();
  }
  auto* marker = rt::instance_create<frame_cost_marker>(0, 0);
  marker->depth = 1e9;
  for (int f = 0; f < kFrames; ++f) {
    if (!bench::hold_level()) return 1;
    // Step: on at the frame's start, off at the marker. Draw: on at the marker, off at the end.
    collect(phase == Phase::Step);
    rt::run_frame();
    collect(false);
  }
  rt::runtime_shutdown();
  return 0;
}

// The total of the events line of a callgrind output file ("summary:" or "totals:").
double callgrind_total(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  double total = -1;
  while (std::getline(in, line)) {
    std::istringstream is(line);
    std::string key;
    is >> key;
    if (key == "summary:" || key == "totals:") is >> total;
  }
  return total;
}

// Runs the child under callgrind; the instructions it counted (-1 on failure).
double count(Phase phase, int planet) {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return -1;
  exe[n] = 0;
  const std::string out = "/tmp/kelmar-frame-cost-" + std::to_string(getpid()) + ".out";
  const std::string cmd = "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" +
                          out + " " + exe + " --child " + (phase == Phase::Step ? "step" : "draw") +
                          " " + std::to_string(planet) + " >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  const double total = rc == 0 ? callgrind_total(out) : -1;
  std::remove(out.c_str());
  return total;
}

void BM_SteadyFlightInstructions(benchmark::State& state) {
  const int planet = static_cast<int>(state.range(0));
  double step = -1, draw = -1;
  for (auto _ : state) {
    step = count(Phase::Step, planet);
    draw = count(Phase::Draw, planet);
  }
  if (step < 0 || draw < 0) {
    state.SkipWithError("callgrind did not run (is valgrind installed, the assets built?)");
    return;
  }
  state.counters["step_Ir_per_frame"] = step / kFrames;
  state.counters["draw_Ir_per_frame"] = draw / kFrames;
  state.counters["frame_Ir_per_frame"] = (step + draw) / kFrames;
  std::printf("planet %d: %.0f instructions a frame (step %.0f, draw %.0f)\n", planet,
              (step + draw) / kFrames, step / kFrames, draw / kFrames);
}
BENCHMARK(BM_SteadyFlightInstructions)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
#ifdef KELMAR_ASSETS_DIR
  if (!std::getenv("KELMAR_ASSETS")) rt::set_assets_dir(KELMAR_ASSETS_DIR);
#endif
  bench::TempStorage storage;
  int code = 0;
  if (argc == 4 && std::string(argv[1]) == "--child") {
    rt::set_backend(rt::make_headless_backend());
    rt::clock_set_driven(true);
    code = child(std::string(argv[2]) == "draw" ? Phase::Draw : Phase::Step, std::atoi(argv[3]));
  } else {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return code;
}

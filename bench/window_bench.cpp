// The game in a real window against the trivial program that only clears and swaps a 960 x 540
// window (bench/clear_swap.cpp), measured in the same run: unpaced frames a second of the course
// flight of bench/flight.h on each planet, the CPU time of the whole process a frame (with the
// software renderer's threads: on a busy machine a steadier figure of the frame's work than frames
// a second), and the peak resident size of each process.
// Needs a display: run under `xvfb-run -a -s "-screen 0 1280x720x24"`.
//
// The game runs in a child process of its own (this program with --child), so that each resident
// size is that of one process from its start.
// Run: build/bench/window_bench (the assets must be built).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flight.h"
#include "platform/backend.h"

namespace {

constexpr int kWarmFrames = 300;
constexpr int kFrames = 1200;

// The child: flies each planet's course in the window, unpaced, one after the other in one run of
// the game; prints one line a planet and the peak resident size.
int child() {
  rt::Backend b = rt::make_sdl_backend();
  if (!b.platform) return 77;
  b.platform->set_paced(false);
  rt::set_backend(std::move(b));
  for (int planet = 1; planet <= 3; ++planet) {
    if (!bench::start_course(planet, false, false)) return 1;
    rt::Platform* p = rt::backend().platform.get();
    for (int f = 0; f < kWarmFrames; ++f) {
      p->poll_events();
      bench::hold_level();
      rt::run_frame();
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = bench::process_cpu_ms();
    for (int f = 0; f < kFrames; ++f) {
      p->poll_events();
      bench::hold_level();
      rt::run_frame();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("planet %d fps %.1f cpu %.3f\n", planet, kFrames / s,
                (bench::process_cpu_ms() - c0) / kFrames);
  }
  rt::runtime_shutdown();
  std::printf("peak_rss_mb %.1f\n", bench::resident_mb("VmHWM:"));
  return 0;
}

std::string self() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  exe[n] = 0;
  return exe;
}

// The whole output of a command (empty when it failed).
std::string run(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  return pclose(p) == 0 ? out : "";
}

// The number after `key` in text (-1 when absent).
double number_after(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + key.size());
}

void BM_WindowAgainstClearAndSwap(benchmark::State& state) {
  std::string trivial, game;
  for (auto _ : state) {
    trivial = run(std::string(KELMAR_CLEAR_SWAP) + " 2000 2>/dev/null");
    game = run(self() + " --child 2>/dev/null");
  }
  if (trivial.empty() || game.empty()) {
    state.SkipWithError("no window (run under xvfb-run) or the assets are not built");
    return;
  }
  const double fps0 = number_after(trivial, "fps "), rss0 = number_after(trivial, "peak_rss_mb ");
  const double cpu0 = number_after(trivial, "cpu_ms_per_frame ");
  const double rss = number_after(game, "peak_rss_mb ");
  state.counters["trivial_fps"] = fps0;
  state.counters["trivial_rss_mb"] = rss0;
  state.counters["game_rss_mb"] = rss;
  state.counters["rss_above_trivial_mb"] = rss - rss0;
  std::printf("clear-and-swap: %.0f fps, %.2f ms of CPU a frame, peak resident %.1f MB\n", fps0,
              cpu0, rss0);
  double worst = 1e9;
  for (int planet = 1; planet <= 3; ++planet) {
    const std::string at = "planet " + std::to_string(planet) + " fps ";
    const double fps = number_after(game, at);
    const size_t line = game.find(at);
    const double cpu = line == std::string::npos ? -1 : number_after(game.substr(line), " cpu ");
    worst = std::min(worst, fps / fps0);
    state.counters["fps_ratio_planet_" + std::to_string(planet)] = fps / fps0;
    state.counters["cpu_ratio_planet_" + std::to_string(planet)] = cpu / cpu0;
    std::printf("planet %d: %.0f fps unpaced, %.2f of clear-and-swap; %.2f ms of CPU a frame, %.2f "
                "times clear-and-swap's\n",
                planet, fps, fps / fps0, cpu, cpu / cpu0);
  }
  state.counters["fps_ratio_worst"] = worst;
  std::printf("game peak resident %.1f MB: %.1f MB above clear-and-swap\n", rss, rss - rss0);
}
BENCHMARK(BM_WindowAgainstClearAndSwap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
#ifdef KELMAR_ASSETS_DIR
  if (!std::getenv("KELMAR_ASSETS")) rt::set_assets_dir(KELMAR_ASSETS_DIR);
#endif
  if (argc == 2 && std::string(argv[1]) == "--child") {
    bench::TempStorage storage;
    return child();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

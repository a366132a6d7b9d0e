// The runtime's costs, headless:
//   - start-up: from main's entry to the first frame that draws anything (the real game from
//     room 0, assets loaded as the game loads them);
//   - one frame with 1,000 idle instances;
//   - one frame with 1,000 instances that draw a sprite each.
// Run: build/bench/runtime_bench (the assets must be built: the `assets` target).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/core_internal.h"
#include "platform/headless/headless.h"
#include "platform/rt.h"

namespace {

double g_first_frame_ms = -1;
uint64_t g_first_frame_index = 0;

struct bench_idle : rt::Object<bench_idle> {};
RT_REGISTER_OBJECT(bench_idle);

struct bench_sprite : rt::Object<bench_sprite> {};
RT_REGISTER_OBJECT(bench_sprite);

// Runs a room of its own (the game's rooms and start hook are put back after).
class BenchRoom {
 public:
  BenchRoom() {
    rt::runtime_shutdown();
    rt::RoomDef def;
    def.name = "bench_room";
    rooms_ = {def};
    rt::swap_rooms(rooms_);
    rt::swap_game_start_hook(hook_);
    rt::set_backend(rt::make_headless_backend());
    rt::RunConfig cfg;
    cfg.headless = true;
    rt::runtime_init(cfg);
  }
  ~BenchRoom() {
    rt::runtime_shutdown();
    rt::swap_rooms(rooms_);
    rt::swap_game_start_hook(hook_);
  }

 private:
  std::vector<rt::RoomDef> rooms_;
  std::function<void()> hook_;
};

// The first sprite of the built assets with a picture (some sprite is enough).
int any_sprite() {
  static const char* names[] = {"spr_upgrades_coin_2", "spr_ombrix_intro", "spr_gamepad_1"};
  for (const char* n : names) {
    const int id = rt::sprite_id(n);
    if (id >= 0) return id;
  }
  for (int id = 0; id < 64; ++id)
    if (rt::sprite_get_width(id) > 0) return id;
  return -1;
}

void BM_FrameIdle1000(benchmark::State& state) {
  BenchRoom room;
  for (int k = 0; k < 1000; ++k) rt::instance_create<bench_idle>(k % 960, k % 540);
  rt::run_frame();
  for (auto _ : state) rt::run_frame();
  state.counters["instances"] = rt::instance_number<bench_idle>();
}
BENCHMARK(BM_FrameIdle1000)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawing1000(benchmark::State& state) {
  BenchRoom room;
  const int spr = any_sprite();
  if (spr < 0) {
    state.SkipWithError("no sprite in the assets (build the `assets` target)");
    return;
  }
  for (int k = 0; k < 1000; ++k) {
    auto* i = rt::instance_create<bench_sprite>(k % 960, (k * 7) % 540);
    i->sprite_index = spr;
    i->depth = k % 10;
  }
  rt::run_frame();
  for (auto _ : state) rt::run_frame();
  state.counters["draw_calls"] = static_cast<double>(rt::draw_log().size());
  state.counters["triangles"] = rt::headless::stats().frame_triangles;
}
BENCHMARK(BM_FrameDrawing1000)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(g_first_frame_ms / 1000.0);
  state.counters["frame"] = static_cast<double>(g_first_frame_index);
  if (g_first_frame_ms < 0) state.SkipWithError("the game drew nothing in 600 frames");
}
BENCHMARK(BM_StartToFirstDrawnFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto t0 = std::chrono::steady_clock::now();
#ifdef KELMAR_ASSETS_DIR
  if (!std::getenv("KELMAR_ASSETS")) rt::set_assets_dir(KELMAR_ASSETS_DIR);
#endif
  char dir[] = "/tmp/kelmar-bench-XXXXXX";
  if (mkdtemp(dir)) rt::set_storage_dir(dir);
  rt::set_backend(rt::make_headless_backend());
  rt::RunConfig cfg;
  cfg.headless = true;
  rt::runtime_init(cfg);
  const double init_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  for (int f = 0; f < 600; ++f) {
    rt::run_frame();
    if (!rt::draw_log().empty()) {
      g_first_frame_ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      g_first_frame_index = rt::frame_count();
      break;
    }
  }
  std::printf("start to first drawn frame: %.2f ms (frame %llu; runtime_init %.2f ms)\n",
              g_first_frame_ms, static_cast<unsigned long long>(g_first_frame_index), init_ms);
  rt::runtime_shutdown();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::string rm = std::string("rm -rf ") + dir;
  return std::system(rm.c_str()) == 0 ? 0 : 0;
}

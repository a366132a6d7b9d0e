// A whole run, headless: the real game from its first room, the capsule's landing, then the hero
// flies the whole course of planet 1 with a fixed input script (forward with short drops), and
// each frame's step and draw are timed. Air and hearts are topped up every frame and enemies open
// no fight, so the flight reaches the end of the course whatever it meets; everything else runs
// as in play.
// Run: build/bench/run_bench (the assets must be built: the `assets` target).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "frame/globals.h"
#include "frame/spawn_seam.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/game_main.h"

namespace {

using Clock = std::chrono::steady_clock;

// Marks the start and the end of the drawing phase: the first world draw (greatest depth) and
// the last GUI draw (smallest depth).
Clock::time_point g_draw_start, g_draw_end;
struct bench_draw_first : rt::Object<bench_draw_first> {
  void on_draw() override { g_draw_start = Clock::now(); }
};
struct bench_draw_last : rt::Object<bench_draw_last> {
  void on_draw() override {}
  void on_draw_gui() override { g_draw_end = Clock::now(); }
};
RT_REGISTER_OBJECT(bench_draw_first);
RT_REGISTER_OBJECT(bench_draw_last);

struct CourseRun {
  int frames = 0;
  double frame_ms = 0, draw_ms = 0, worst_frame_ms = 0;
  int rooms_left = 0;
  double distance = 0, limit = 0;
};

CourseRun fly_course() {
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("kelmar-run-bench-" + std::to_string(::getpid())))
                              .string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  rt::set_storage_dir(dir);
  rt::set_os_type(rt::os_linux);
  rt::set_seed_source(77);
  rt::clock_set_driven(false);
  rt::RunConfig cfg;
  cfg.headless = true;
  rt::runtime_init(cfg);

  CourseRun out;
  using game::game_main;
  // To the planet room and the start of the run (the capsule opens by itself).
  for (int i = 0; i < 3000; ++i) {
    const game_main* gm = rt::find<game_main>();
    if (gm && gm->status_gameplay == 2) break;
    rt::run_frame();
  }
  rt::instance_create_depth<bench_draw_first>(0, 0, 1e9);
  rt::instance_create_depth<bench_draw_last>(0, 0, -1e9);

  // Forward with the go-left key; every 90 frames a 20-frame drop, so he does not ride the
  // ceiling all the way.
  for (int f = 0; f < 40000; ++f) {
    game_main* gm = rt::find<game_main>();
    if (!gm || gm->status_gameplay != 2) break;
    if (gm->block_room_count == 0 && gm->distance_traveled >= gm->block_room_limit &&
        gm->block_room_limit > 0)
      break;
    // Enemies roam but open no fight: a fight would pause the run this flight measures.
    for (const char* kind : {"enemy_01", "enemy_02", "enemy_03", "enemy_04", "enemy_05"})
      if (const rt::ObjectKind* k = rt::object_kind(kind))
        for (rt::Instance* e : rt::all_of_kind(k->type))
          game::spawn_seam::set_fields(e, {{"fight_mode", 1}});
    gm->air_avail = game::global.air_avail_max;
    gm->health_left = static_cast<int>(game::global.health_max);
    const int phase = f % 90;
    if (phase == 0) rt::input_feed::key_down('A');
    if (phase == 70) rt::input_feed::key_up('A');
    const auto t0 = Clock::now();
    rt::run_frame();
    const auto t1 = Clock::now();
    const double frame = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double draw = std::chrono::duration<double, std::milli>(g_draw_end - g_draw_start).count();
    out.frame_ms += frame;
    out.draw_ms += draw;
    if (frame > out.worst_frame_ms) out.worst_frame_ms = frame;
    ++out.frames;
  }
  if (const game_main* gm = rt::find<game_main>()) {
    out.rooms_left = gm->block_room_count;
    out.distance = gm->distance_traveled;
    out.limit = gm->block_room_limit;
  }
  rt::runtime_shutdown();
  std::filesystem::remove_all(dir);
  return out;
}

void BM_FlyWholeCourse(benchmark::State& state) {
  CourseRun last;
  for (auto _ : state) last = fly_course();
  const double n = last.frames > 0 ? last.frames : 1;
  state.counters["frames"] = last.frames;
  state.counters["step_ms_per_frame"] = (last.frame_ms - last.draw_ms) / n;
  state.counters["draw_ms_per_frame"] = last.draw_ms / n;
  state.counters["worst_frame_ms"] = last.worst_frame_ms;
  state.counters["rooms_left"] = last.rooms_left;
  std::printf("course flown: %d frames, distance %.0f of %.0f px, rooms left %d; "
              "step %.4f ms, draw %.4f ms a frame (worst frame %.3f ms)\n",
              last.frames, last.distance, last.limit, last.rooms_left,
              (last.frame_ms - last.draw_ms) / n, last.draw_ms / n, last.worst_frame_ms);
}
BENCHMARK(BM_FlyWholeCourse)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

// The workshop's scrolled lists, headless: the real game in the planet room between runs, the
// workshop open over the hub menu, and a window whose list scrolls every frame.
//   - BM_UpgradesListDrag: the upgrades window with the whole catalogue (14 bars, one open), the
//     list held and dragged up and down its whole range, a few pixels a frame;
//   - BM_UpgradesListWheel: the same list turned by the wheel, a notch a frame;
//   - BM_GearGridDrag: the gear window's 20 helmets, all unlocked, dragged the same way.
// Each reports the whole frame's time (every object of the room, step and draw) per frame.
// Run: build/bench/workshop_bench (the assets must be built: the `assets` target).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "campaign/tutorial.h"
#include "frame/settings.h"
#include "platform/rt.h"
#include "run/game_main.h"
#include "workshop/gear.h"
#include "workshop/upgrades_window.h"
#include "workshop/workshop.h"
#include "temp_storage.h"

namespace {

using Clock = std::chrono::steady_clock;

class Workshop {
 public:
  Workshop() {
    rt::set_os_type(rt::os_linux);
    rt::set_seed_source(4);
    rt::clock_set_driven(false);
    game::tutorial_switch(0);  // a player past the tutorial
    rt::runtime_start_in_room("room_planet");  // the boot room, then straight to the planet
    rt::RunConfig cfg;
    cfg.headless = true;
    rt::runtime_init(cfg);
    for (int i = 0; i < 3000; ++i) {
      const game::game_main* gm = rt::find<game::game_main>();
      if (gm && gm->status_gameplay == 2) break;
      rt::run_frame();
    }
    // Between runs: the planet room again with the hub menu, the workshop over it.
    rt::room_restart();
    frames(2);
    ok_ = rt::find<game::game_main>() != nullptr && game::workshop_win();
    frames(31);
  }
  ~Workshop() {
    rt::runtime_shutdown();
  }
  bool ok() const { return ok_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt::run_frame();
  }
  // One frame, timed.
  double frame_ms() {
    const auto t0 = Clock::now();
    rt::run_frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }

 private:
  bench::TempStorage storage_;  // the save folder, made before the game starts
  bool ok_ = false;
};

// A drag over the list: held at (x, y0), the pointer swings between y0 and y0 - span, step px a
// frame (the list follows it one to one and stops at its ends). offset() reads the list's offset;
// the lowest one reached is reported, to show the list went all the way.
template <class Offset>
void drag(benchmark::State& state, Workshop& w, double x, double y0, double span, double step,
          Offset offset) {
  rt::input_feed::mouse_move_gui(x, y0);
  rt::input_feed::mouse_button(0, rt::mb_left, true);
  w.frames(1);
  double y = y0, dir = -1, total = 0, lowest = 0;
  int n = 0;
  for (auto _ : state) {
    y += dir * step;
    if (y <= y0 - span || y >= y0) dir = -dir;
    rt::input_feed::mouse_move_gui(x, y);
    total += w.frame_ms();
    lowest = std::min(lowest, offset());
    ++n;
  }
  rt::input_feed::mouse_button(0, rt::mb_left, false);
  w.frames(1);
  state.counters["frame_ms"] = n ? total / n : 0;
  state.counters["lowest_offset"] = lowest;
}

void BM_UpgradesListDrag(benchmark::State& state) {
  Workshop w;
  if (!w.ok() || !game::upgrades_win()) {
    state.SkipWithError("no workshop (build the `assets` target)");
    return;
  }
  w.frames(31);
  game::upgrades* u = rt::find<game::upgrades>();
  u->bar_open[3] = 1;  // one bar open, as a player has it
  // Each frame 12 px; the pointer's swing of 1,100 px crosses the whole range of 1,016 px.
  drag(state, w, 480, 460, 1100, 12, [] { return rt::find<game::upgrades>()->list.scroll_y_pos; });
}
BENCHMARK(BM_UpgradesListDrag)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_UpgradesListWheel(benchmark::State& state) {
  Workshop w;
  if (!w.ok() || !game::upgrades_win()) {
    state.SkipWithError("no workshop (build the `assets` target)");
    return;
  }
  w.frames(31);
  double total = 0;
  int n = 0, dir = 1;
  for (auto _ : state) {
    const game::upgrades* u = rt::find<game::upgrades>();
    if (u->list.scroll_handle_perc >= 1) dir = -1;
    if (u->list.scroll_handle_perc <= 0) dir = 1;
    rt::input_feed::mouse_wheel(dir);
    total += w.frame_ms();
    ++n;
  }
  state.counters["frame_ms"] = n ? total / n : 0;
}
BENCHMARK(BM_UpgradesListWheel)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_GearGridDrag(benchmark::State& state) {
  Workshop w;
  game::settings* s = rt::find<game::settings>();
  if (!w.ok() || !s || !game::gear_win()) {
    state.SkipWithError("no workshop (build the `assets` target)");
    return;
  }
  for (int h = 1; h <= game::kHelmets; ++h) s->gear_helmet_unlock_status[h] = 2;
  w.frames(31);
  drag(state, w, 300, 440, 800, 12, [] { return rt::find<game::gear>()->list.scroll_y_pos; });
}
BENCHMARK(BM_GearGridDrag)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

int main(int argc, char** argv) {
#ifdef KELMAR_ASSETS_DIR
  if (!std::getenv("KELMAR_ASSETS")) rt::set_assets_dir(KELMAR_ASSETS_DIR);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

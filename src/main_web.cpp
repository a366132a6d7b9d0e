// Kelmar's Contract in a browser (main.cpp is the desktop's): the web backend, the storage area
// brought back from the browser's database before the first room, and the loop on the browser's
// animation frame at the game's 60 steps a second. The page's test hook (kelmar_* below, wrapped
// by the page's script as window.kelmarTest) reads game fields and runs scenario scripts headless
// inside the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "bench/scenario_flight.h"
#include "frame/save_file.h"
#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/rt.h"
#include "platform/web/web_backend.h"

namespace {

constexpr double kStepMs = 1000.0 / 60;
double g_next_step = 0;
bool g_running = false;

// The system the browser runs on, from its user agent (the game's platform class follows it).
EM_JS(int, web_os_guess, (), {
  var ua = navigator.userAgent || '';
  if (/Android/i.test(ua)) return 3;
  if (/iPhone|iPad|iPod/i.test(ua)) return 4;
  if (/Windows Phone/i.test(ua)) return 5;
  if (/Windows/i.test(ua)) return 0;
  if (/Macintosh|Mac OS X/i.test(ua)) return 1;
  return 2;
});

EM_JS(void, web_page_ready, (), {
  if (Module.kelmarReady) Module.kelmarReady();
});

// One animation frame: a step when one is due (a faster display waits a frame; a page that fell
// far behind, hidden say, starts afresh instead of running a burst of frames).
void animation_frame() {
  const double now = emscripten_get_now();
  if (g_next_step == 0) g_next_step = now;
  if (now + 2 < g_next_step) return;
  g_next_step += kStepMs;
  if (now - g_next_step > 250) g_next_step = now + kStepMs;
  if (!rt::runtime_tick()) {
    g_running = false;
    emscripten_cancel_main_loop();
  }
}

// The page's game stops for a scenario or the benchmark, which run headless on the desktop's
// system facts, as tools/scenario does.
void stop_game() {
  if (g_running) {
    g_running = false;
    emscripten_cancel_main_loop();
    rt::runtime_shutdown();
  }
  rt::set_os_browser(false);
  rt::set_os_type(rt::os_linux);
}

bool plain_save_text(std::string& text) {
  if (rt::os_browser()) return rt::file_read_all("savehtml5.ini", text);
  std::string content;
  if (!rt::file_read_all(game::kSaveFileName, content)) return false;
  text = game::save_unwrap(content);
  return true;
}

std::string& hook_reply() {
  static std::string s;
  return s;
}

}  // namespace

// ---- the page's test hook ----
extern "C" {

// A game field by the scenario language's names (object.field, a global, room, frame, texts,
// sounds, file, count.object); a null when there is no such name.
EMSCRIPTEN_KEEPALIVE const char* kelmar_query(const char* name) {
  std::vector<std::string> lines;
  bool multi = false;
  if (!rt::script::query(name, lines, multi)) return nullptr;
  std::string& out = hook_reply();
  out.clear();
  for (size_t k = 0; k < lines.size(); ++k) out += (k ? "\n" : "") + lines[k];
  return out.c_str();
}

// Runs a scenario script on the real game, headless (the driven clock), as tools/scenario does.
// The page's game stops for it: reload the page to play again. The reply is "ok" or "fail", a
// line break, the error (if any), a line break, what the script printed; then the time it took
// and the frames it ran ("ms frames").
EMSCRIPTEN_KEEPALIVE const char* kelmar_scenario(const char* text) {
  stop_game();
  std::string result;
  {
    rt::script::Runner runner;
    const uint64_t f0 = rt::frame_count();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = runner.run(text);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    result = std::string(ok ? "ok" : "fail") + "\n" + runner.error() + "\n" +
             std::to_string(ms) + " " + std::to_string(rt::frame_count() - f0) + "\n" +
             runner.printed();
  }
  hook_reply() = result;
  return hook_reply().c_str();
}

// The browser benchmark: the flight of bench/scenario_flight.h, timed in the page; the reply is
// "ok|fail frames ms distance" and the error.
EMSCRIPTEN_KEEPALIVE const char* kelmar_bench(int seconds) {
  stop_game();
  const bench::FlightCost c = bench::fly(seconds);
  hook_reply() = std::string(c.ok ? "ok " : "fail ") + std::to_string(c.frames) + " " +
                 std::to_string(c.ms) + " " + std::to_string(c.distance) + "\n" + c.error;
  return hook_reply().c_str();
}

EMSCRIPTEN_KEEPALIVE int kelmar_audio_unlocked() { return rt::web_audio_unlocked() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int kelmar_audio_loops() { return rt::web_audio_loops_heard(); }

}  // extern "C"

int main() {
  rt::set_os_browser(true);
  rt::set_os_type(static_cast<rt::OsType>(web_os_guess()));
  rt::script::set_file_reader(plain_save_text);
  rt::Backend backend = rt::make_web_backend();
  if (!backend.platform) {
    std::fprintf(stderr, "kelmar: WebGL could not start in this browser\n");
    return 1;
  }
  rt::set_backend(std::move(backend));
  rt::RunConfig cfg;
  rt::runtime_init(cfg);  // the first room starts once the saved files are back
  rt::window_set_caption("Kelmar's Contract");
  g_running = true;
  rt::host().storage_mount([] { web_page_ready(); });  // after the first room's start
  emscripten_set_main_loop(animation_frame, 0, 0);
  return 0;
}

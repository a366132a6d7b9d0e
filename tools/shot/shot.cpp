// kelmar_shot: runs the real game in its SDL window (under Xvfb on a machine without a screen)
// for a number of frames and writes PNG pictures of the canvas.
//
//   kelmar_shot --out DIR [--frames N] [--every K] [--room NAME] [--storage DIR] [--unpaced]
//               [--tap FRAME:KEY]... [--click FRAME:X:Y]... [--set FRAME:NAME=VALUE]...
//               [--check-not-black]
//   kelmar_shot --out DIR --script FILE [--every K] [--storage DIR] [--unpaced]
//
// --script plays a scenario (tests/scenarios/README.md) in the window instead: its frames run
// in real time with sound, and the pictures are taken every K-th frame and at its end; the exit
// status is 1 when a line of it fails.
// --set writes a field by its scenario name before that frame runs ("game_main.status_gameplay").
// Pictures are DIR/shot_FFFFF.png for every K-th frame and the last one. KEY is a key name of
// the scenario scripts (a letter, a digit, esc, enter, space, left, f10 ...); X, Y are GUI
// coordinates. --check-not-black fails (exit 1) when the last picture is (nearly) all black.
// Exit 77 when no window can be opened (no display), so that tests can skip.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/rt.h"

#include "png_out.h"

#include "shot_check.h"

namespace {

struct Action {
  int key = 0;
  double x = -1, y = -1;
  std::string field, value;  // --set
};

int usage() {
  std::fprintf(stderr,
               "usage: kelmar_shot --out DIR [--frames N] [--every K] [--room NAME] [--storage DIR]\n"
               "                   [--unpaced] [--tap FRAME:KEY]... [--click FRAME:X:Y]... [--set FRAME:NAME=VALUE]...\n"
               "                   [--check-not-black]\n"
               "       kelmar_shot --out DIR --script FILE [--every K] [--storage DIR] [--unpaced]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string out, room, storage, script;
  int frames = 300, every = 60;
  bool paced = true, check = false;
  std::multimap<int, Action> actions;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--out") out = next();
    else if (a == "--frames") frames = std::atoi(next().c_str());
    else if (a == "--every") every = std::atoi(next().c_str());
    else if (a == "--room") room = next();
    else if (a == "--script") script = next();
    else if (a == "--storage") storage = next();
    else if (a == "--unpaced") paced = false;
    else if (a == "--check-not-black") check = true;
    else if (a == "--set") {
      std::string v = next();
      size_t c1 = v.find(':'), eq = v.find('=');
      if (c1 == std::string::npos || eq == std::string::npos || eq < c1) return usage();
      Action act;
      act.field = v.substr(c1 + 1, eq - c1 - 1);
      act.value = v.substr(eq + 1);
      actions.emplace(std::atoi(v.substr(0, c1).c_str()), act);
    } else if (a == "--tap" || a == "--click") {
      std::string v = next();
      size_t c1 = v.find(':');
      if (c1 == std::string::npos) return usage();
      Action act;
      int f = std::atoi(v.substr(0, c1).c_str());
      if (a == "--tap") {
        act.key = rt::script::key_code(v.substr(c1 + 1));
        if (!act.key) return usage();
      } else {
        size_t c2 = v.find(':', c1 + 1);
        if (c2 == std::string::npos) return usage();
        act.x = std::atof(v.substr(c1 + 1, c2 - c1 - 1).c_str());
        act.y = std::atof(v.substr(c2 + 1).c_str());
      }
      actions.emplace(f, act);
    } else {
      return usage();
    }
  }
  if (out.empty() || frames <= 0) return usage();
  if (every <= 0) every = script.empty() ? frames : 1 << 30;
  std::error_code mkdir_error;
  std::filesystem::create_directories(out, mkdir_error);

  // The game's save folder: a fresh one unless given, so a shot never touches the player's save.
  std::string own_storage;
  if (storage.empty()) {
    char tmpl[] = "/tmp/kelmar-shot-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    storage = own_storage = tmpl;
  }
  rt::set_storage_dir(storage);

  rt::Backend b = rt::make_sdl_backend();
  const auto t_window = std::chrono::steady_clock::now();
  if (!b.platform) {
    std::fprintf(stderr, "kelmar_shot: no window (is there a display?)\n");
    if (!own_storage.empty()) rmdir(own_storage.c_str());
    return 77;
  }
  int frame = 0;
  std::vector<int> release_keys, release_mouse;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  bool wrote_last = false;
  auto shoot = [&](int f) {
    if (!rt::backend().renderer->read_last_frame(rgba, w, h)) return false;
    char name[64];
    std::snprintf(name, sizeof name, "/shot_%05d.png", f);
    std::string path = out + name;
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
      std::fprintf(stderr, "kelmar_shot: cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
  };
  rt::Platform* platform = b.platform.get();
  if (!paced) platform->set_paced(false);

  if (!script.empty()) {
    std::ifstream in(script, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    int code = in ? 0 : 2;
    if (in) {
      rt::script::Runner runner;  // shuts the game down when it goes
      runner.set_echo(true);
      runner.line("save_dir \"" + storage + "\"");
      runner.set_driver([&] { rt::set_backend(std::move(b)); },
                        [&] {
                          platform->poll_events();
                          rt::run_frame();
                          if (++frame == 1) {
                            std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t_window;
                            std::printf("first frame drawn %.1f ms after the window opened\n", ms.count());
                          }
                          wrote_last = frame % every == 0 && shoot(frame);
                          if (paced) platform->pace();
                        });
      if (!runner.run(text.str())) {
        std::fprintf(stderr, "kelmar_shot: %s\n", runner.error().c_str());
        code = 1;
      }
      if (runner.started() && !wrote_last) shoot(frame);
    }
    std::error_code ec;
    if (!own_storage.empty()) std::filesystem::remove_all(own_storage, ec);
    return code;
  }

  rt::set_backend(std::move(b));
  if (!room.empty()) rt::runtime_start_in_room(room);
  rt::RunConfig cfg;
  rt::runtime_init(cfg);
  while (frame < frames && !rt::game_end_requested()) {
    if (!platform->poll_events()) break;
    // Taps last one frame: released at the next frame.
    for (int k : release_keys) rt::input_feed::key_up(k);
    for (size_t k = 0; k < release_mouse.size(); ++k) rt::input_feed::mouse_button(0, rt::mb_left, false);
    release_keys.clear();
    release_mouse.clear();
    auto range = actions.equal_range(frame);
    for (auto it = range.first; it != range.second; ++it) {
      if (!it->second.field.empty()) {
        if (!rt::field_set(it->second.field, it->second.value))
          std::fprintf(stderr, "kelmar_shot: no field %s\n", it->second.field.c_str());
      } else if (it->second.key) {
        rt::input_feed::key_down(it->second.key);
        // A letter or digit is typed too, as a keyboard types it (the interact key reads it).
        const int k = it->second.key;
        if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9'))
          rt::input_feed::text(std::string(1, static_cast<char>(k >= 'A' && k <= 'Z' ? k + 32 : k)));
        release_keys.push_back(it->second.key);
      } else {
        rt::input_feed::mouse_move_gui(it->second.x, it->second.y);
        rt::input_feed::mouse_button(0, rt::mb_left, true);
        release_mouse.push_back(1);
      }
    }
    rt::run_frame();
    ++frame;
    if (frame == 1) {
      std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
      std::printf("first frame drawn %.1f ms after start\n", ms.count());
    }
    wrote_last = false;
    if (frame % every == 0 || frame == frames) wrote_last = shoot(frame);
    if (paced) platform->pace();
  }
  if (!wrote_last) wrote_last = shoot(frame);
  int code = 0;
  if (check) {
    if (!wrote_last) {
      std::fprintf(stderr, "kelmar_shot: no picture of the last frame\n");
      code = 1;
    } else {
      double share = shot::lit_share(rgba, w, h);
      std::printf("lit share of the last frame: %.3f\n", share);
      if (share < 0.01) {
        std::fprintf(stderr, "kelmar_shot: the last frame is black\n");
        code = 1;
      }
    }
  }
  rt::runtime_shutdown();
  if (!own_storage.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(own_storage, ec);
  }
  return code;
}

// synth ASSETS: makes every sound and music track of the game as 16-bit PCM WAV files in
// ASSETS/sounds and writes their list, ASSETS/sounds/synth.sounds.txt ("name number file" a line,
// the file relative to ASSETS, -1 when a sound has no number), which the asset build merges into
// ASSETS/sounds.txt. Each sound is checked as it is made: nothing may clip, and a loop may not click at
// its loop point.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dsp.h"
#include "effects.h"
#include "tracks.h"

using namespace synth;

namespace {

struct Asset {
  const char* name;
  int number;  // -1: named only
  bool loop;   // the game loops it: the end must run into the start without a click
  Buffer (*make)();
};

// One number is one asset everywhere; a number and a name may share one (6 is music_menu).
const Asset kAssets[] = {
    // music
    {"music_menu", 6, true, music_menu},
    {"music_main_1", 2, true, music_planet_1},
    {"music_main_2", 3, true, music_planet_2},
    {"music_main_3", 4, true, music_planet_3},
    {"music_habitat", 7, true, music_habitat},
    {"music_fight_mode", -1, true, music_fight},
    // pick-ups and rewards
    {"sound_collect_mineral", 14, false, fx_collect_gem},
    {"sound_collect_air", 27, false, fx_collect_air},
    {"sound_collect_heart", 28, false, fx_collect_heart},
    {"sound_collect_artifact", 29, false, fx_collect_artifact},
    {"sound_collect_01", -1, false, fx_collect_reward},
    {"soud_chime_01", -1, false, fx_arrival_chime},  // the name as the game spells it
    // the astronaut
    {"sound_air", -1, true, fx_air_loop},
    {"sound_geiger_long", -1, true, fx_geiger_loop},
    {"sound_low_air", 26, false, fx_low_air},
    {"sound_shield_down", 34, false, fx_shield_down},
    {"sound_shield_up", 35, false, fx_shield_up},
    {"sound_slap", -1, false, fx_slap},
    // capsule, habitats, launch
    {"sound_capsule_descent", 31, false, fx_capsule_descent},
    {"sound_capsule_landing", 32, false, fx_capsule_landing},
    {"sound_door", 18, false, fx_door},
    {"sound_hatch_open", 16, false, fx_hatch_chime},
    {"sound_service_button", 17, true, fx_service_button},
    {"sound_launch_engine", 19, false, fx_launch_engine},
    {"sound_habitat_unlocked", 41, false, fx_habitat_unlocked},
    // menus, space and the frame
    {"sound_logo_sting", 46, false, fx_logo_sting},
    {"sound_arrival", 38, false, fx_arrival},
    {"sound_zone_choice", 42, false, fx_zone_choice},
    {"sound_planet_select", 15, false, fx_planet_select},
    {"sound_wake_up", 37, false, fx_wake_up},
    {"sound_button_press", -1, false, fx_button_press},
    {"sound_pop", -1, false, fx_pop},
    {"sound_fanfare_star", -1, false, fx_fanfare},
    {"sound_pod_drop_1", -1, false, fx_pod_drop},
    {"sound_ding_01", -1, true, fx_ding_loop},
    {"sound_wheel_open", -1, false, fx_wheel_open},
    {"sound_wheel_turn", -1, true, fx_wheel_turn_loop},
    // hazards and the fight
    {"sound_fight_start", 20, false, fx_fight_start},
    {"sound_fight_hit", 22, false, fx_fight_hit},
    {"sound_fight_defeat", 36, false, fx_fight_defeat},
    {"sound_icicle_shatter", 24, false, fx_icicle},
    {"sound_fish_volley", 25, false, fx_fish_volley},
    {"sound_enemy_vanish", 33, false, fx_enemy_vanish},
    // the satellite
    {"sound_satellite_float", 44, true, fx_satellite_float_loop},
    {"sound_satellite_grant", 45, false, fx_satellite_grant},
};

// The jump from the last sample to the first, against the sound's own largest step between
// neighbours: a seamless loop jumps no more than the sound itself does.
bool loop_seam_ok(const Buffer& b, double& jump, double& typical) {
  if (b.size() < 2) return false;
  jump = std::fabs(static_cast<double>(b.front()) - b.back());
  double mx = 0;
  for (size_t i = 1; i < b.size(); ++i) mx = std::max(mx, static_cast<double>(std::fabs(b[i] - b[i - 1])));
  typical = mx;
  return jump <= mx * 1.05 + 1e-4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth ASSETS_DIR\n");
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/sounds";
  const size_t count = sizeof(kAssets) / sizeof(kAssets[0]);
  std::vector<Buffer> made(count);
  std::vector<std::string> errors(count);
  {
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < threads; ++w)
      workers.emplace_back([&, w] {
        for (size_t i = w; i < count; i += threads) {
          try {
            made[i] = kAssets[i].make();
          } catch (const std::exception& e) {
            errors[i] = e.what();
          }
        }
      });
    for (auto& t : workers) t.join();
  }
  int failures = 0;
  std::string manifest;
  double total_bytes = 0;
  for (size_t i = 0; i < count; ++i) {
    const Asset& a = kAssets[i];
    const Buffer& b = made[i];
    if (!errors[i].empty() || b.empty()) {
      std::fprintf(stderr, "synth: %s: %s\n", a.name, errors[i].empty() ? "empty" : errors[i].c_str());
      ++failures;
      continue;
    }
    const double p = peak(b);
    if (p >= 0.999) {
      std::fprintf(stderr, "synth: %s clips (peak %.3f)\n", a.name, p);
      ++failures;
    }
    double jump = 0, typical = 0;
    if (a.loop && !loop_seam_ok(b, jump, typical)) {
      std::fprintf(stderr, "synth: %s clicks at its loop point (jump %.4f, largest step %.4f)\n",
                   a.name, jump, typical);
      ++failures;
    }
    const std::string file = std::string(a.name) + ".wav";
    if (!write_wav(out + "/" + file, b)) {
      std::fprintf(stderr, "synth: cannot write %s/%s\n", out.c_str(), file.c_str());
      return 1;
    }
    total_bytes += 44 + b.size() * 2.0;
    manifest += std::string(a.name) + " " + std::to_string(a.number) + " sounds/" + file + "\n";
    std::printf("%-24s %3d  %6.2f s  peak %5.1f dB  rms %6.1f dB%s\n", a.name, a.number,
                b.size() / static_cast<double>(kRate), 20 * std::log10(p),
                20 * std::log10(active_rms(b)), a.loop ? "  loop" : "");
  }
  if (failures) return 1;
  const std::string list = out + "/synth.sounds.txt";
  FILE* f = std::fopen(list.c_str(), "wb");
  if (!f || std::fwrite(manifest.data(), 1, manifest.size(), f) != manifest.size()) {
    std::fprintf(stderr, "synth: cannot write %s\n", list.c_str());
    if (f) std::fclose(f);
    return 1;
  }
  std::fclose(f);
  std::printf("%zu sounds, %.1f MB\n", count, total_bytes / 1e6);
  return 0;
}

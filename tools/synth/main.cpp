// synth ASSETS: makes every sound of the game as a 16-bit PCM WAV file and every music track as
// an OGG Vorbis file (the game streams music) in ASSETS/sounds and writes their list,
// ASSETS/sounds/synth.sounds.txt ("name number file" a line,
// the file relative to ASSETS, -1 when a sound has no number), which the asset build merges into
// ASSETS/sounds.txt. Each sound is measured as it is made: no sample above the ceiling
// (kCeilingDb), its loudness at its target (kLoudness; the jetpack's hiss lower, and dark), and a
// loop may not click at its loop point. The run fails when one is off.
// synth --check: the same, without writing anything (first the loudness meter is checked on a
// reference tone).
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
#include "ogg.h"
#include "tracks.h"

using namespace synth;

namespace {

struct Asset {
  const char* name;
  int number;  // -1: named only
  bool loop;   // the game loops it: the end must run into the start without a click
  Buffer (*make)();
  double lufs = kLoudness;  // its loudness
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
    {"music_opening", -1, true, music_opening},
    {"music_credits", -1, true, music_credits},
    // pick-ups and rewards
    {"sound_collect_mineral", 14, false, fx_collect_gem},
    {"sound_collect_air", 27, false, fx_collect_air},
    {"sound_collect_heart", 28, false, fx_collect_heart},
    {"sound_collect_artifact", 29, false, fx_collect_artifact},
    {"sound_collect_01", -1, false, fx_collect_reward},
    {"soud_chime_01", -1, false, fx_arrival_chime},  // the name as the game spells it
    // the astronaut
    {"sound_air", -1, true, fx_air_loop, kJetpackLoudness},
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

// The share of a sound's energy above `hz`, in dB (a fourth-order high-pass).
double energy_above_db(const Buffer& b, double hz) {
  Svf h1, h2;
  h1.set(hz, 0.7071);
  h2.set(hz, 0.7071);
  double all = 0, high = 0;
  for (float v : b) {
    const double x = v, y = h2.high(h1.high(x));
    all += x * x;
    high += y * y;
  }
  return all > 0 ? 10 * std::log10(std::max(high, 1e-30) / all) : -300;
}

// The meter on a known tone: 997 Hz at -20 dBFS reads -23.0 LUFS, also when it lasts only 0.2 s
// (one short block); 10 s of silence after 3 s of it are gated out (ungated they would take 6 LU
// off; the blocks across its end still count).
bool meter_ok() {
  auto sine = [](double seconds, double silence) {
    Buffer b(static_cast<size_t>(samples(seconds + silence)), 0.f);
    for (int s = 0; s < samples(seconds); ++s)
      b[s] = static_cast<float>(db(-20) * std::sin(2 * kPi * 997.0 * s / kRate));
    return b;
  };
  const double steady = loudness(sine(3, 0)), short_one = loudness(sine(0.2, 0)),
               gated = loudness(sine(3, 10));
  if (std::fabs(steady + 23.0) > 0.1 || std::fabs(short_one + 23.0) > 0.1 ||
      std::fabs(gated - steady) > 0.3) {
    std::fprintf(stderr, "synth: the loudness meter reads %.2f, %.2f and %.2f LUFS for the "
                 "reference tones, not -23.0, -23.0 and about -23.2\n", steady, short_one, gated);
    return false;
  }
  return true;
}

// Music is written as OGG Vorbis at this quality (about 38 kbit/s for our mono 22 kHz tracks).
constexpr float kMusicQuality = 0.25f;

bool is_music(const Asset& a) { return std::string(a.name).rfind("music_", 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
  const bool check_only = argc == 2 && std::string(argv[1]) == "--check";
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth ASSETS_DIR | synth --check\n");
    return 2;
  }
  if (!meter_ok()) return 1;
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
    const double p = peak(b), l = loudness(b);
    if (p > db(kCeilingDb) + 1e-4) {
      std::fprintf(stderr, "synth: %s peaks at %.2f dBFS, over %.1f dBFS\n", a.name,
                   20 * std::log10(p), kCeilingDb);
      ++failures;
    }
    if (std::fabs(l - a.lufs) > 0.5) {
      std::fprintf(stderr, "synth: %s is at %.1f LUFS, not %.1f\n", a.name, l, a.lufs);
      ++failures;
    }
    // The jetpack plays for most of a run: it must leave the music's top end alone.
    if (a.make == fx_air_loop && energy_above_db(b, 3000) > -25) {
      std::fprintf(stderr, "synth: %s is bright: %.1f dB of it lies above 3 kHz\n", a.name,
                   energy_above_db(b, 3000));
      ++failures;
    }
    double jump = 0, typical = 0;
    if (a.loop && !loop_seam_ok(b, jump, typical)) {
      std::fprintf(stderr, "synth: %s clicks at its loop point (jump %.4f, largest step %.4f)\n",
                   a.name, jump, typical);
      ++failures;
    }
    std::printf("%-24s %3d  %6.2f s  peak %5.1f dBFS  loudness %6.1f LUFS%s\n", a.name, a.number,
                b.size() / static_cast<double>(kRate), 20 * std::log10(p), l, a.loop ? "  loop" : "");
    if (check_only) continue;
    const std::string file = std::string(a.name) + (is_music(a) ? ".ogg" : ".wav");
    const std::string path = out + "/" + file;
    std::remove((out + "/" + a.name + (is_music(a) ? ".wav" : ".ogg")).c_str());  // an older form
    if (is_music(a)) {
      // The loop is checked again on the samples as they decode.
      Buffer heard;
      std::string error;
      if (!write_ogg(path, b, kMusicQuality, heard, error)) {
        std::fprintf(stderr, "synth: %s: %s\n", path.c_str(), error.c_str());
        return 1;
      }
      if (a.loop && !loop_seam_ok(heard, jump, typical)) {
        std::fprintf(stderr, "synth: %s clicks at its loop point once encoded (jump %.4f, largest step %.4f)\n",
                     a.name, jump, typical);
        ++failures;
      }
      double signal = 0, err = 0;
      for (size_t k = 0; k < b.size() && k < heard.size(); ++k) {
        signal += static_cast<double>(b[k]) * b[k];
        err += (b[k] - heard[k]) * (b[k] - heard[k]);
      }
      std::printf("%-24s as OGG: %.1f dB signal to coding noise\n", a.name,
                  10 * std::log10(signal / std::max(err, 1e-12)));
    } else if (!write_wav(path, b)) {
      std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
      return 1;
    }
    if (FILE* written = std::fopen(path.c_str(), "rb")) {
      std::fseek(written, 0, SEEK_END);
      total_bytes += static_cast<double>(std::ftell(written));
      std::fclose(written);
    }
    manifest += std::string(a.name) + " " + std::to_string(a.number) + " sounds/" + file + "\n";
  }
  if (failures) return 1;
  if (check_only) {
    std::printf("%zu sounds, all at their levels\n", count);
    return 0;
  }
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

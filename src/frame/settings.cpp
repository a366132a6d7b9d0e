#include "frame/settings.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/asset_numbers.h"
#include "frame/globals.h"
#include "frame/hero_tables.h"
#include "frame/input_checks.h"
#include "frame/outside_services.h"
#include "frame/save_file.h"
#include "frame/screen.h"
#include "frame/texts.h"

namespace game {

namespace {

constexpr double kMaxWhole = 9e15;  // whole numbers stay exact below 2^53
constexpr size_t kNameMax = 15;     // characters of a player name

// A bound key: the code of the first character of the stored text. Only a printable ASCII
// character can be a binding ("^" marks a cleared one); anything else gives the default.
double read_key(const char* key, char def) {
  const std::string s = rt::ini_read_string("settings", key, std::string(1, def));
  const unsigned char c = s.empty() ? 0 : static_cast<unsigned char>(s[0]);
  return c >= 32 && c <= 126 ? c : static_cast<unsigned char>(def);
}

// A stored pad binding (gamepad_button_number 1..14) as the runtime's pad button.
double read_pad_button(const char* key, double def_number) {
  return gamepad_key(static_cast<int>(ini_read_code("settings", key, def_number, 1, 14)));
}

double read_color(const char* key, double def) {
  return ini_read_code("settings", key, def, 0, kColorWhite);
}

double read_flag(const char* sec, const std::string& key, double def) {
  return ini_read_code(sec, key, def, 0, 1);
}

// The length of the well-formed UTF-8 sequence at raw[i], 0 for a byte that starts none: a stray
// or missing continuation byte, an overlong form, a surrogate or a code point above U+10FFFF.
size_t utf8_sequence(const std::string& raw, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(raw[i + k]); };
  const unsigned char c = at(0);
  if (c < 0x80) return 1;
  const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                     : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (len == 0 || i + len > raw.size()) return 0;
  for (size_t k = 1; k < len; ++k)
    if ((at(k) >> 6) != 2) return 0;
  // The second byte's range rules out the overlong forms, surrogates and what lies beyond.
  const unsigned char second = at(1);
  if (c == 0xE0 && second < 0xA0) return 0;
  if (c == 0xED && second > 0x9F) return 0;
  if (c == 0xF0 && second < 0x90) return 0;
  if (c == 0xF4 && second > 0x8F) return 0;
  return len;
}

// A player name: no control characters, at most 15 characters of well-formed UTF-8; whatever
// else stands in the text is dropped.
std::string clean_name(const std::string& raw) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < raw.size() && chars < kNameMax;) {
    const size_t len = utf8_sequence(raw, i);
    if (len == 0) {
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    if (len > 1 || (c >= 32 && c != 127)) {
      out.append(raw, i, len);
      ++chars;
    }
    i += len;
  }
  return out;
}

void load_profile(settings& s) {
  ini_open_protect(kSaveFileName);
  s.player_name = clean_name(rt::ini_read_string("settings", "player_name", ""));
  s.soul_points = ini_read_clamped("settings", "soul_points", 200, 0, kMaxWhole);
  s.max_points = ini_read_clamped("settings", "max_points", 0, 0, kMaxWhole);
  s.volume_music = ini_read_clamped("settings", "volume_music", 0.75, 0, 1);
  s.volume_sound = ini_read_clamped("settings", "volume_sound", 0.75, 0, 1);
  s.keyb_goleft = read_key("keyb_goleft", 'A');
  s.keyb_goright = read_key("keyb_goright", 'D');
  s.keyb_interact = read_key("keyb_interact", 'E');
  s.tap_goleft = ini_read_code("settings", "tap_goleft", 1, 1, 2);
  s.tap_goright = ini_read_code("settings", "tap_goright", 2, 1, 2);
  s.gpad_btn_goleft = read_pad_button("gpad_btn_goleft", 8);
  s.gpad_btn_goright = read_pad_button("gpad_btn_goright", 9);
  s.gpad_btn_interact = read_pad_button("gpad_btn_interact", 11);
  s.gender = read_flag("settings", "gender", 0);
  for (int p = 1; p <= kPlanets; ++p)
    s.game_diff_lock[p] =
        read_flag("settings", "game_diff_lock_" + std::to_string(p), p == 1 ? 0 : 1);
  s.tutorial_mode = read_flag("settings", "tutorial_mode", 1);
  s.astro_suit_number = ini_read_code("settings", "astro_suit_number", 1, 1, kSuits);
  s.astro_helmet_number = ini_read_code("settings", "astro_helmet_number", 1, 1, kHelmets);
  s.astro_suit_color1 = read_color("astro_suit_color1", kDefaultSuitColor1);
  s.astro_suit_color2 = read_color("astro_suit_color2", kDefaultSuitColor2);
  s.astro_helmet_color1 = read_color("astro_helmet_color1", kColorWhite);
  s.astro_helmet_color2 = read_color("astro_helmet_color2", kDefaultHelmetColor2);
  s.astro_helmet_color3 = read_color("astro_helmet_color3", kColorWhite);
  s.picker_suit_color_1 = read_color("picker_suit_color_1", kDefaultSuitColor1);
  s.picker_suit_color_2 = read_color("picker_suit_color_2", kDefaultSuitColor2);
  s.picker_helmet_color_1 = read_color("picker_helmet_color_1", kColorWhite);
  s.picker_helmet_color_2 = read_color("picker_helmet_color_2", kDefaultHelmetColor2);
  s.rate_status = ini_read_count("settings", "rate_status", 1, 0, kMaxWhole);
  s.language_id = ini_read_code("settings", "language_id", 0, 0, 1);

  s.planet_new[1] = 0;
  for (int p = 2; p <= kPlanets; ++p)
    s.planet_new[p] = read_flag("progression", "planet_new_" + std::to_string(p), 0);
  s.max_points_new = read_flag("progression", "max_points_new", 0);
  s.tutorial_win = read_flag("progression", "tutorial_win", 0);
  s.tutorial_fail = read_flag("progression", "tutorial_fail", 0);
  s.tutorial_landed = read_flag("progression", "tutorial_landed", 0);
  s.tutorial_habitat = read_flag("progression", "tutorial_habitat", 0);
  s.total_playtime = ini_read_clamped("progression", "total_playtime", 0, 0, kMaxWhole);
  s.death_count = ini_read_count("progression", "death_count", 0, 0, kMaxWhole);
  s.game_finished = ini_read_count("progression", "game_finished", 0, 0, kMaxWhole);
  for (int p = 1; p <= kPlanets; ++p) {
    const std::string n = std::to_string(p);
    s.artifact_parts[p] = ini_read_count("progression", "artifact_parts_" + n, 0, 0, 10);
    for (int z = 1; z <= kZones; ++z)
      s.planet_zone_lock[p][z] =
          read_flag("progression", "planet_zone_lock_" + n + "_" + std::to_string(z), 1);
  }
  const int helmets = static_cast<int>(global.helmet_count);
  const int suits = static_cast<int>(global.suit_count);
  for (int h = 1; h <= kHelmets; ++h)
    s.gear_helmet_unlock_status[h] =
        h <= helmets ? ini_read_code("progression", "gear_helmet_unlock_status_" +
                                         std::to_string(h), 0, 0, 2)
                     : 0;
  for (int k = 1; k <= kSuits; ++k)
    s.gear_suit_unlock_status[k] =
        k <= suits ? ini_read_code("progression", "gear_suit_unlock_status_" + std::to_string(k),
                                   0, 0, 2)
                   : 0;
  s.gear_helmet_unlock_status[1] = 2;
  s.gear_suit_unlock_status[1] = 2;

  // Single-use and permanent upgrades are owned or not; the two levelled ones go to level 5.
  for (int u = 1; u <= kUpgrades; ++u) {
    const std::string key = "upg_" + std::to_string(u);
    s.upgrade_purchased[u] = u <= 12 ? ini_read_code("upgrades", key, 0, 0, 1)
                                     : ini_read_count("upgrades", key, 0, 0, 5);
  }
  ini_close_protect();
}

struct PlanetRow {
  const char* name;
  const char* cls;
  double bg_01, bg_01_x, bg_01_y, bg_02, bg_02_x, bg_02_y, sun, sun_x, sun_y;
  int floor_r, floor_g, floor_b, sky_r, sky_g, sky_b;
  double zones;
};
const PlanetRow kPlanetTable[kPlanets + 1] = {
    {"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Zevudazi", "H", 2, 0, 276, 3, 0, 60, 1, 500, -61, 255, 255, 255, 216, 194, 220, 4},
    {"Rozodud", "M", 5, 0, 172, 6, 0, 130, 4, 750, 25, 2, 35, 55, 101, 137, 167, 4},
    {"Zodevo", "P", 8, 0, 254, 9, 0, 101, 7, 570, -120, 187, 217, 246, 135, 186, 223, 4},
};

void fill_planet_tables(settings& s) {
  for (int p = 1; p <= kPlanets; ++p) {
    const PlanetRow& r = kPlanetTable[p];
    s.planet_name[p] = r.name;
    s.planet_bg_01[p] = r.bg_01;
    s.planet_bg_01_x[p] = r.bg_01_x;
    s.planet_bg_01_y[p] = r.bg_01_y;
    s.planet_bg_02[p] = r.bg_02;
    s.planet_bg_02_x[p] = r.bg_02_x;
    s.planet_bg_02_y[p] = r.bg_02_y;
    s.planet_bg_sun[p] = r.sun;
    s.planet_bg_sun_x[p] = r.sun_x;
    s.planet_bg_sun_y[p] = r.sun_y;
    s.planet_floor_color[p] = rt::make_color_rgb(r.floor_r, r.floor_g, r.floor_b);
    s.planet_bg_color[p] = rt::make_color_rgb(r.sky_r, r.sky_g, r.sky_b);
    s.planet_zones[p] = r.zones;
  }
}

}  // namespace

void settings::on_create() {
  // 1. The saved profile (debug output stays off: show_debug_msg is 0 in this build).
  load_profile(*this);
  // 3-5. Per-room flags and the class letters.
  pop_window_active = 0;
  quota_active = 0;
  quota_show_pointer = 0;
  hab_window_ready = 0;
  dialog_jump_id = 0;
  keyboard_parent = 0;
  for (int p = 1; p <= kPlanets; ++p) planet_class[p] = kPlanetTable[p].cls;
  store_icons_show = 0;
  // 6-7. The texts of the saved language.
  language_text(*this, language_id, 0);
  keyboard_system = 0;
  // 8. After a restart from the pause menu the hosted back-end client starts again.
  if (global.game_restarted == 1) {
    if (global.analyt_NimboActive == 1)
      outside_services().backend.start(kBackendGameId, kBackendGameKey, "1.0.6");
    global.game_restarted = 0;
  }
  // 9-10. Planets, suits and helmet.
  fill_planet_tables(*this);
  astro_suit_ini(*this, gender);
  astro_helmet_ini(*this, astro_helmet_number);
  // 11. Balance values and the world music.
  bal_parts_value = 12;
  bal_parts_multiplier[1] = 1;
  bal_parts_multiplier[2] = 5;
  bal_parts_multiplier[3] = 11;
  bal_gem_probability = 50;
  bal_artifact_probability = 5;
  music_world_gain_max = 0.4;
  music_name = 6;
  music_world = rt::sound_number(snd_music_menu);
  // 12-13.
  swarm_active = 0;
  global.gamepad_active = 0;
  if (global.os_config == platform_desktop && !rt::os_browser() && rt::gamepad_is_supported() &&
      rt::gamepad_is_connected(0)) {
    global.gamepad_active = 1;
    rt::gamepad_set_axis_deadzone(0, 0.05);
  }
}

// F10 outside the planet room (where the run controller takes it, with its own rule): the logo
// room and the space room toggle fullscreen at any moment, whatever window is open. The space
// room's controller leaves the key to this step.
void settings::on_step() {
  if (!rt::keyboard_check_pressed(rt::vk_f10)) return;
  if (rt::room_name() == "room_planet") return;
  fullscreen_toggle();
}


void update_wallet(double amount) {
  settings* s = rt::find<settings>();
  if (s) s->soul_points = amount;
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "soul_points", amount);
  ini_close_protect();
}

double volume_round(double value) { return std::round(value * 100) / 100; }

RT_REGISTER_OBJECT(settings);

RT_REGISTER_SCRIPT("update_wallet", [](const std::vector<rt::ScriptArg>& a) {
  update_wallet(a.empty() ? 0 : a[0].number);
  return std::string();
});
RT_REGISTER_SCRIPT("volume_round", [](const std::vector<rt::ScriptArg>& a) {
  return rt::real_to_text(volume_round(a.empty() ? 0 : a[0].number));
});

}  // namespace game

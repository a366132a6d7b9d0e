#include "frame/profile_reset.h"

#include <string>
#include <vector>

#include "frame/globals.h"
#include "frame/hero_tables.h"
#include "frame/save_file.h"
#include "frame/settings.h"

namespace game {

namespace {

std::string num(int n) { return std::to_string(n); }

struct ResetValue {
  const char* section;
  const char* key;
  double value;
};

// The single keys and the values of a new game.
constexpr ResetValue kResetValues[] = {
    {"settings", "soul_points", 200},
    {"settings", "max_points", 0},
    {"settings", "game_difficulty", 0},
    {"settings", "game_diff_lock_1", 0},
    {"settings", "game_diff_lock_2", 1},
    {"settings", "game_diff_lock_3", 1},
    {"settings", "tutorial_mode", 1},
    {"settings", "astro_suit_number", 1},
    {"settings", "astro_helmet_number", 1},
    {"progression", "game_progression_step", 1},
    {"progression", "game_quota_mined", 0},
    {"progression", "game_planet", 1},
    {"progression", "tutorial_win", 0},
    {"progression", "tutorial_fail", 0},
    {"progression", "tutorial_landed", 0},
    {"progression", "tutorial_habitat", 0},
    {"progression", "death_count", 0},
    {"progression", "game_finished", 0},
    {"progression", "planet_new_2", 0},
    {"progression", "planet_new_3", 0},
    {"progression", "max_points_new", 0},
    {"progression", "total_playtime", 0},
};

}  // namespace

void reset_profile() {
  ini_open_protect(kSaveFileName);

  rt::ini_write_string("settings", "player_name", "");
  for (const ResetValue& v : kResetValues) rt::ini_write_real(v.section, v.key, v.value);
  for (int p = 1; p <= kPlanets; ++p)
    rt::ini_write_real("progression", "artifact_parts_" + num(p), 0);
  for (int p = 1; p <= kPlanets; ++p)
    for (int z = 1; z <= kZones; ++z)
      rt::ini_write_real("progression", "planet_zone_lock_" + num(p) + "_" + num(z), 1);

  settings* s = rt::find<settings>();
  for (int u = 1; u <= kUpgrades; ++u) {
    rt::ini_write_real("upgrades", "upg_" + num(u), 0);
    if (s) s->upgrade_purchased[u] = 0;
  }

  // The hero goes back to helmet 1 in the player's kept colours: the worn helmet layer colours are
  // derived again for helmet 1 from the picked ones, as the appearance window derives them, so the
  // restarted game never draws helmet 1 with the layers of the helmet worn before.
  auto picked = [](const char* key, double def) {
    return ini_read_code("settings", key, def, 0, kColorWhite);
  };
  double layers[3];
  helmet_layer_colors(1, picked("picker_helmet_color_1", kColorWhite),
                      picked("picker_helmet_color_2", kDefaultHelmetColor2), layers);
  rt::ini_write_real("settings", "astro_helmet_color1", layers[0]);
  rt::ini_write_real("settings", "astro_helmet_color2", layers[1]);
  rt::ini_write_real("settings", "astro_helmet_color3", layers[2]);

  const int helmets = static_cast<int>(global.helmet_count);
  const int suits = static_cast<int>(global.suit_count);
  for (int h = 1; h <= helmets; ++h)
    rt::ini_write_real("progression", "gear_helmet_unlock_status_" + num(h), 0);
  for (int u = 1; u <= suits; ++u)
    rt::ini_write_real("progression", "gear_suit_unlock_status_" + num(u), 0);

  ini_close_protect();
}

RT_REGISTER_SCRIPT_CALL("reset_profile", reset_profile);

}  // namespace game

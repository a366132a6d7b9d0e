// The profile object `settings`: the in-memory copy of the save file plus the tables every screen
// needs (texts, planets, balance values, the world music handle) and the per-room interface
// flags. One instance is placed in every room after start-up and made afresh at every room start;
// its creation reloads the whole save file, so a value changed in memory and not saved lasts only
// until the next room start.
//
// Any object reads it by name: `if (auto* s = rt::find<settings>()) s->soul_points ...`.
// Numbers are doubles; tables are indexed from 1 (index 0 is an unused real slot).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

constexpr int kPlanets = 3;    // planet_id 1..3
constexpr int kZones = 3;      // habitat zones 1..3 of a planet (landing zones 2..4)
constexpr int kUpgrades = 14;  // upgrade_id 1..14
constexpr int kSuits = 14;     // suit_count
constexpr int kHelmets = 20;   // helmet_count
constexpr int kTextGroups = 14;     // lang_text_line groups 0..13
constexpr int kTextLinesMax = 18;   // the longest group (controls) has 18 lines, index from 1

// The hero's colours of a new profile (24-bit, blue in the high byte).
constexpr double kColorWhite = 16777215;          // RGB(255, 255, 255), also the largest colour
constexpr double kDefaultSuitColor1 = 13816531;   // RGB(211, 210, 210)
constexpr double kDefaultSuitColor2 = 17662;      // RGB(254, 68, 0)
constexpr double kDefaultHelmetColor2 = 9470064;  // RGB(112, 128, 144)

#define SETTINGS_FIELDS(F)                                                                         \
  /* ---- the saved profile (save file sections settings, progression, upgrades) ---- */           \
  F(std::string, player_name, , {}) /* at most 15 characters, "" = not yet named */                \
  F(double, soul_points, , 200) /* the wallet of credits */                                        \
  F(double, max_points, , 0) /* the best run total */                                              \
  F(double, max_points_new, , 0) /* a new best total not yet submitted */                          \
  F(double, volume_music, , 0.75) /* 0..1, two decimals */                                         \
  F(double, volume_sound, , 0.75)                                                                  \
  F(double, keyb_goleft, , 'A') /* character codes of the bound keys ("^" = 94: unbound) */        \
  F(double, keyb_goright, , 'D')                                                                   \
  F(double, keyb_interact, , 'E')                                                                  \
  F(double, tap_goleft, , 1) /* steering value of the right half / right mouse button */           \
  F(double, tap_goright, , 2) /* steering value of the left half / left mouse button */            \
  F(double, gpad_btn_goleft, , rt::gp_padl) /* runtime pad buttons (from gamepad_button_number) */ \
  F(double, gpad_btn_goright, , rt::gp_padr)                                                       \
  F(double, gpad_btn_interact, , rt::gp_face1) /* loaded, not used */                              \
  F(double, gpad_btn_boost1, , rt::gp_shoulderlb) /* fixed: the left trigger */                    \
  F(double, gpad_btn_boost2, , rt::gp_shoulderrb) /* fixed: the right trigger */                   \
  F(double, gender, , 0) /* 0 or 1: the hero's body */                                             \
  F(double, game_diff_lock, [kPlanets + 1], {0, 0, 1, 1}) /* [1..3] 1 = planet locked */           \
  F(double, planet_new, [kPlanets + 1], {}) /* [2..3] unlocked and not yet visited */              \
  F(double, tutorial_mode, , 1)                                                                    \
  F(double, tutorial_win, , 0)                                                                     \
  F(double, tutorial_fail, , 0)                                                                    \
  F(double, tutorial_landed, , 0)                                                                  \
  F(double, tutorial_habitat, , 0)                                                                 \
  F(double, total_playtime, , 0) /* ms over all runs */                                            \
  F(double, death_count, , 0)                                                                      \
  F(double, game_finished, , 0) /* campaigns finished */                                           \
  F(double, artifact_parts, [kPlanets + 1], {}) /* [1..3] pieces 0..10 */                          \
  F(double, planet_zone_lock, [kPlanets + 1][kZones + 1], {}) /* [planet][zone], 1 = locked */     \
  F(double, upgrade_purchased, [kUpgrades + 1], {}) /* [1..14] level, 0 = not owned */             \
  F(double, astro_suit_number, , 1) /* 1..14 */                                                    \
  F(double, astro_helmet_number, , 1) /* 1..20 */                                                  \
  F(double, astro_suit_color1, , kDefaultSuitColor1)                                               \
  F(double, astro_suit_color2, , kDefaultSuitColor2)                                               \
  F(double, astro_helmet_color1, , kColorWhite)                                                    \
  F(double, astro_helmet_color2, , kDefaultHelmetColor2)                                           \
  F(double, astro_helmet_color3, , kColorWhite)                                                    \
  F(double, picker_suit_color_1, , kDefaultSuitColor1)                                             \
  F(double, picker_suit_color_2, , kDefaultSuitColor2)                                             \
  F(double, picker_helmet_color_1, , kColorWhite)                                                  \
  F(double, picker_helmet_color_2, , kDefaultHelmetColor2)                                         \
  /* gear_unlock_state 0 locked, 1 new, 2 seen */                                                  \
  F(double, gear_helmet_unlock_status, [kHelmets + 1], {})                                         \
  F(double, gear_suit_unlock_status, [kSuits + 1], {})                                             \
  F(double, rate_status, , 1)                                                                      \
  F(double, language_id, , 0) /* 0 English, 1 Spanish */                                           \
  /* ---- the text table of the current language (language_text) ---- */                           \
  F(std::string, lang_text_line, [kTextGroups][kTextLinesMax + 1], {})                             \
  /* ---- the hero's layer tables (astro_suit_ini, astro_helmet_ini) ---- */                       \
  F(double, astro_suit_sprite, [kSuits + 1][3], {}) /* [suit][layer 1..2]: sprite numbers */       \
  F(double, helmet_layer_color_change_1, , 1) /* helmet layer that takes picker_helmet_color_1 */  \
  F(double, helmet_layer_color_change_2, , 2) /* helmet layer that takes picker_helmet_color_2 */  \
  /* ---- the planet tables, by planet_id ---- */                                                  \
  F(std::string, planet_name, [kPlanets + 1], {})                                                  \
  F(std::string, planet_class, [kPlanets + 1], {})                                                 \
  F(double, planet_bg_01, [kPlanets + 1], {}) /* far landscape layer: image number, offset */      \
  F(double, planet_bg_01_x, [kPlanets + 1], {})                                                    \
  F(double, planet_bg_01_y, [kPlanets + 1], {})                                                    \
  F(double, planet_bg_02, [kPlanets + 1], {}) /* near landscape layer */                           \
  F(double, planet_bg_02_x, [kPlanets + 1], {})                                                    \
  F(double, planet_bg_02_y, [kPlanets + 1], {})                                                    \
  F(double, planet_bg_sun, [kPlanets + 1], {}) /* the sun */                                       \
  F(double, planet_bg_sun_x, [kPlanets + 1], {})                                                   \
  F(double, planet_bg_sun_y, [kPlanets + 1], {})                                                   \
  F(double, planet_floor_color, [kPlanets + 1], {})                                                \
  F(double, planet_bg_color, [kPlanets + 1], {}) /* the sky */                                     \
  F(double, planet_zones, [kPlanets + 1], {})                                                      \
  /* ---- balance values ---- */                                                                   \
  F(double, bal_parts_value, , 12)                                                                 \
  F(double, bal_parts_multiplier, [4], {0, 1, 5, 11}) /* by gem type 1..3 */                       \
  F(double, bal_gem_probability, , 50)                                                             \
  F(double, bal_artifact_probability, , 5)                                                         \
  /* ---- the world music ---- */                                                                  \
  F(double, music_world_gain_max, , 0.4)                                                           \
  F(double, music_name, , 6) /* sound number of the world music (6: the menu track) */             \
  /* Handle of the playing world music (an rt::SoundRef). At creation the asset id of sound 6, */  \
  /* so that acting on it acts on every playing voice of the menu track. */                        \
  F(double, music_world, , 0)                                                                      \
  /* ---- per-room interface flags, 0 at every creation ---- */                                    \
  F(double, pop_window_active, , 0)                                                                \
  F(double, quota_active, , 0)                                                                     \
  F(double, quota_show_pointer, , 0)                                                               \
  F(double, hab_window_ready, , 0)                                                                 \
  F(double, dialog_jump_id, , 0)                                                                   \
  F(double, keyboard_parent, , 0) /* instance id of the window that opened the own keyboard */     \
  F(double, keyboard_system, , 0) /* 0 none, 1 the game's own keyboard, 2 the native one */        \
  F(double, store_icons_show, , 0)                                                                 \
  F(double, swarm_active, , 0)

struct settings : rt::Object<settings> {
  RT_FIELDS(SETTINGS_FIELDS)

  void on_create() override;
  // F10 (fullscreen on or off) in every room but the planet room, where the run controller has it.
  void on_step() override;
};

// Sets the wallet and saves settings/soul_points (one open, write, close). Runs on the profile.
void update_wallet(double amount);
// The value rounded to the nearest hundredth (halves away from zero).
double volume_round(double value);

}  // namespace game

// The game-wide globals: one struct, one instance (`game::global`), every field by the name the
// rest of the game uses (global.gui_w, global.game_planet). Numbers are doubles, flags 0 or 1,
// tables indexed from 1 (index 0 is a real, unused slot).
//
// The boot controller `intro_ctrl` and the screen controller `screen_ctrl` set them at every
// start of the game (startup.cpp); the defaults below are the values a fresh start gives where
// those are constants, so that a room entered directly by a tool sees a sensible world.
// Scenarios and tools read and write them by name through the globals reflector.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// Codes of `platform_class`, held in `os_config`.
constexpr double platform_desktop = 1;
constexpr double platform_touch = 2;

#define GLOBALS_FIELDS(F)                                                                          \
  /* ---- platform and build switches (boot controller) ---- */                                    \
  F(double, os_config, , platform_desktop) /* platform_class */                                    \
  F(double, fullscreen_display, , 1) /* the fullscreen hint is still to be shown this game run */  \
  F(double, interpolate_switch, , 0) /* pixel-art screens draw without texture smoothing */        \
  F(std::string, game_version, , "1.0.6")                                                          \
  F(double, show_debug_msg, , 0)                                                                   \
  /* ---- campaign and travel ---- */                                                              \
  /* planet unlocked by the habitat just entered (2 or 3), else 0 */                               \
  F(double, game_diff_unlock, , 0)                                                                 \
  F(double, virtual_keyboard_active, , 0)                                                          \
  F(double, planet_landed, , 0) /* the capsule has landed during this visit of the planet */       \
  F(double, warp_engage, , 0) /* a travel warp is due in the space room */                         \
  F(double, auto_fadein, , 1) /* the next fade controller starts by fading in */                   \
  F(double, travel_planet, , 0) /* destination chosen in planet selection */                       \
  /* [1..3]: the first travel to that planet is still due */                                       \
  F(double, first_travel, [4], {0, 1, 1, 1})                                                       \
  F(double, show_keys, , 1) /* the HUD shows the controls help at the start of a run */            \
  F(double, game_restarted, , 0) /* the pause menu's Home or Restart caused this room start */     \
  F(double, death_sprite, , 0) /* the dead hero's figure (a surface id), 0 for none */             \
  F(double, helmet_count, , 20)                                                                    \
  F(double, suit_count, , 14)                                                                      \
  F(double, game_quota, , 50000) /* the contract: gems to deliver */                               \
  F(double, game_quota_mined, , 0) /* gems delivered so far */                                     \
  F(double, game_progression_step, , 1) /* 1..6 */                                                 \
  F(double, game_planet, , 1) /* planet_id 1..3: the current planet */                             \
  F(double, land_zone, , 1) /* 1 the planet's start, 2..4 habitats 1..3 */                         \
  F(double, auto_start, , 0) /* the next planet-room start begins the run at once */               \
  F(double, tutorial_step, , 0) /* an older tutorial counter (progression/tutorial_step) */        \
  F(double, enemy_first_hit, , 0) /* a fight of this run has landed its first hit */               \
  /* ---- the run's upgrade values (upgrade_init) and the scroll of the frame ---- */              \
  F(double, air_avail_max, , 100)                                                                  \
  F(double, boost_avail_max, , 200)                                                                \
  F(double, health_counter_base, , 30)                                                             \
  F(double, health_max, , 3)                                                                       \
  F(double, perk_shield, , 0)                                                                      \
  F(double, perk_shield_life_base, , 50)                                                           \
  F(double, perk_stormnav, , 0)                                                                    \
  F(double, perk_stormnav_horz_add, , 1.5)                                                         \
  F(double, horz_speed_rounded, , 0) /* scroll speed of the current frame */                       \
  /* ---- input ---- */                                                                            \
  F(double, gamepad_active, , 0) /* pad 0 is in use (set by the profile at every room start) */    \
  /* ---- screen (screen_init) ---- */                                                             \
  F(double, win_w, , 960)                                                                          \
  F(double, win_h, , 540)                                                                          \
  F(double, gui_w, , 960)                                                                          \
  F(double, gui_h, , 540)                                                                          \
  /* ---- ads ---- */                                                                              \
  F(double, game_ads_enabled, , 1)                                                                 \
  F(double, AdMob, , 0)                                                                            \
  F(double, AdBanner_onscreen, , 0)                                                                \
  F(std::string, bannerId, , {})                                                                   \
  /* ---- analytics ---- */                                                                        \
  F(double, analytics_ombrix, , 0) /* the text log analytics.txt is written */                     \
  F(double, game_analyt_enabled, , 1)                                                              \
  F(double, analyt_FlurryActive, , 0) /* the analytics extension (iOS, Android) */                 \
  F(double, analyt_FlurryNativeActive, , 0) /* the runtime's own analytics call (Windows Phone) */ \
  F(double, analyt_NimboActive, , 0) /* the hosted back-end client's event log (Windows) */        \
  /* ---- score boards ---- */                                                                     \
  F(double, game_leaderb_enabled, , 1)                                                             \
  F(double, leaderb_tavikActive, , 1) /* the maker's own score-board server */                     \
  F(double, leaderb_NimboActive, , 0)                                                              \
  F(double, leaderb_webboardActive, , 0)                                                           \
  F(double, player_name_pop, , 0) /* the name window opened by the score submit is up */           \
  F(double, playerID, , 0) /* 0..90,000,000, kept in settings/playerID */                          \
  F(std::string, ghighscore, , {}) /* raw replies of the score server */                           \
  F(std::string, phighscore, , {})                                                                 \
  F(std::string, rank, , {})                                                                       \
  F(std::string, rowcount, , {})                                                                   \
  F(std::string, player, [10], {}) /* the hosted board's names ("--" while loading) */             \
  F(double, scores, [10], {}) /* the hosted board's values */                                      \
  /* ---- the save wrapper ---- */                                                                 \
  F(std::string, encrypted_ini, , {}) /* the file the last ini_open_protect opened */

struct Globals {
  GLOBALS_FIELDS(RT_MEMBER)

  // Every field by name, for scenarios and tools.
  void reflect(rt::Fields& f);
};

extern Globals global;

// Back to the defaults above (the runtime's game-start hook calls it before the first room and at
// every game restart; the boot controller then sets the values of the start-up sequence).
void globals_reset();

}  // namespace game

#include "frame/globals.h"

namespace game {

Globals global;

void Globals::reflect(rt::Fields& f) {
  RT_FIELD(f, os_config);
  RT_FIELD(f, fullscreen_display);
  RT_FIELD(f, interpolate_switch);
  RT_FIELD(f, game_version);
  RT_FIELD(f, show_debug_msg);
  RT_FIELD(f, game_diff_unlock);
  RT_FIELD(f, virtual_keyboard_active);
  RT_FIELD(f, planet_landed);
  RT_FIELD(f, warp_engage);
  RT_FIELD(f, auto_fadein);
  RT_FIELD(f, travel_planet);
  RT_FIELD(f, first_travel);
  RT_FIELD(f, show_keys);
  RT_FIELD(f, game_restarted);
  RT_FIELD(f, death_sprite);
  RT_FIELD(f, helmet_count);
  RT_FIELD(f, suit_count);
  RT_FIELD(f, game_quota);
  RT_FIELD(f, game_quota_mined);
  RT_FIELD(f, game_progression_step);
  RT_FIELD(f, game_planet);
  RT_FIELD(f, land_zone);
  RT_FIELD(f, auto_start);
  RT_FIELD(f, tutorial_step);
  RT_FIELD(f, enemy_first_hit);
  RT_FIELD(f, air_avail_max);
  RT_FIELD(f, boost_avail_max);
  RT_FIELD(f, health_counter_base);
  RT_FIELD(f, health_max);
  RT_FIELD(f, perk_shield);
  RT_FIELD(f, perk_shield_life_base);
  RT_FIELD(f, perk_stormnav);
  RT_FIELD(f, perk_stormnav_horz_add);
  RT_FIELD(f, horz_speed_rounded);
  RT_FIELD(f, gamepad_active);
  RT_FIELD(f, win_w);
  RT_FIELD(f, win_h);
  RT_FIELD(f, gui_w);
  RT_FIELD(f, gui_h);
  RT_FIELD(f, game_ads_enabled);
  RT_FIELD(f, AdMob);
  RT_FIELD(f, AdBanner_onscreen);
  RT_FIELD(f, bannerId);
  RT_FIELD(f, analytics_ombrix);
  RT_FIELD(f, game_analyt_enabled);
  RT_FIELD(f, analyt_FlurryActive);
  RT_FIELD(f, analyt_FlurryNativeActive);
  RT_FIELD(f, analyt_NimboActive);
  RT_FIELD(f, game_leaderb_enabled);
  RT_FIELD(f, leaderb_tavikActive);
  RT_FIELD(f, leaderb_NimboActive);
  RT_FIELD(f, leaderb_webboardActive);
  RT_FIELD(f, player_name_pop);
  RT_FIELD(f, playerID);
  RT_FIELD(f, ghighscore);
  RT_FIELD(f, phighscore);
  RT_FIELD(f, rank);
  RT_FIELD(f, rowcount);
  RT_FIELD(f, player);
  RT_FIELD(f, scores);
  RT_FIELD(f, encrypted_ini);
}

void globals_reset() { global = Globals{}; }

namespace {
// Registered once at load, so that every program that links the game (the game itself, the
// scenario runner, the tests) reads the globals by name and starts every game from the defaults.
const bool registered = [] {
  rt::set_globals_reflector([](rt::Fields& f) { global.reflect(f); });
  rt::set_game_start_hook(globals_reset);
  return true;
}();
}  // namespace

}  // namespace game

// The game's numbered sounds and sprites by name: the numbers of the asset tables (sounds.txt and
// sprites.txt of the built assets), looked up with rt::sound_number and rt::sprite_number.
#pragma once

namespace game {

enum SoundNumber : int {
  snd_music_planet_1 = 2,  // music_main_1, the track of planet 1
  snd_music_planet_2 = 3,
  snd_music_planet_3 = 4,
  snd_music_menu = 6,
  snd_music_habitat = 7,
  snd_collect_mineral = 14,
  snd_planet_select = 15,
  snd_hatch_open = 16,
  snd_service_button = 17,
  snd_door = 18,
  snd_launch_engine = 19,
  snd_fight_start = 20,
  snd_fight_hit = 22,
  snd_icicle_shatter = 24,
  snd_fish_volley = 25,
  snd_low_air = 26,
  snd_collect_air = 27,
  snd_collect_heart = 28,
  snd_collect_artifact = 29,
  snd_capsule_descent = 31,
  snd_capsule_landing = 32,
  snd_enemy_vanish = 33,
  snd_shield_down = 34,
  snd_shield_up = 35,
  snd_fight_defeat = 36,
  snd_wake_up = 37,
  snd_arrival = 38,
  snd_habitat_unlocked = 41,
  snd_zone_choice = 42,
  snd_satellite_float = 44,
  snd_satellite_grant = 45,
  snd_logo_sting = 46,
};

// Numbered sprites; those of the hero come in one per gender (number + gender, 0 or 1).
enum SpriteNumber : int {
  spr_hero_inside = 0,      // the hero in a building's window, + gender
  spr_hero_body = 10,       // the figure's body, + gender
  spr_hero_details = 12,    // the body's details, + gender
  spr_hero_suits = 15,      // suit 1's first layer, + 2 x gender; four numbers a suit
  spr_gem_tier2 = 182,
  spr_gem_tier3 = 184,
  spr_mineral = 187,
  spr_title_new_planet = 250,
  spr_title_unlocked = 253,
  spr_particle = 305,
  spr_rain_streak = 308,
};

}  // namespace game

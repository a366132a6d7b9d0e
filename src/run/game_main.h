// The run controller: the one home of the state of a run on a planet. One instance is placed
// in room_planet (after the profile, before the terrain controller) and lives exactly as long
// as one visit of that room; every room start gives a fresh run state.
//
// Other objects read and write its fields by name (rt::find<game_main>()->distance_traveled).
// Numbers that the game treats as reals are doubles; codes, flags and whole counters are ints.
// The values that the HUD shows and the pauses change are its RunValues (run/run_values.h).
//
// Run codes (frame/run_codes.h):
//   status_gameplay  status_hub before the run (hub menu), status_running, status_in_building
//                    (a habitat or the launch building), status_over (final until the room
//                    restarts)
//   status_escape    escape_none, escape_died, escape_left (left the planet alive)
#pragma once

#include "frame/asset_numbers.h"
#include "platform/rt.h"
#include "run/run_values.h"

namespace game {

#define GAME_MAIN_FIELDS(F)                                                                     \
  /* ---- run codes (status_gameplay is a run value) ---- */                                    \
  F(int, status_escape, , 0)                                                                    \
  /* ---- run state ---- */                                                                     \
  F(int, movement_pause, , 0) /* 1 from the astronaut's death until its alarm 6 */              \
  F(int, new_star, , 0) /* entering the current habitat unlocks a planet */                     \
  F(double, floor_pos, , 486) /* gui_h - 54: the astronaut never goes below it */               \
  F(double, gui_w, , 960) /* own copies of the GUI size (screen_init) */                        \
  F(double, gui_h, , 540)                                                                       \
  F(double, world_center, , 0) /* second scroll sum (keeps the overshoot at the course end) */  \
  F(int, world_moving, , 0) /* the world scrolls in this frame */                               \
  F(double, meters_traveled, , 0) /* floor(distance_traveled * 0.01) */                         \
  /* pending jump of the scroll (a habitat entered left of centre) */                           \
  F(double, world_jump_dist, , 0)                                                               \
  /* The course (set up by radiation_init; used by the frame loop and block_new). */            \
  F(double, block_room_width, , 960)                                                            \
  F(int, block_room_count, , 0) /* rooms still to build */                                      \
  F(double, block_room_limit, , 0) /* end of scroll, set when the last room is built */         \
  F(double, block_border_x, , -960) /* left edge of the newest room */                          \
  F(int, block_level, , 1) /* zone level 1..3: picks the templates */                           \
  F(int, block_rooms_created, , 0) /* rooms of the current zone */                              \
  F(int, block_rooms_created_total, , 0) /* rooms of the run */                                 \
  F(int, game_first_block, , 0) /* 1 once block_new built a room in this visit */               \
  F(int, new_building, , 0) /* a habitat was placed before the room built this frame */         \
  F(rt::InstId, game_building, , rt::noone) /* the building last placed by building_new */      \
  /* The next habitat as a target. */                                                           \
  F(int, target_count, , 0)                                                                     \
  F(double, target_pos, [kTargets], {}) /* distance_traveled at which target n is reached */    \
  /* Hazard and visitor scheduling. */                                                          \
  F(int, storm_active, , 0) /* a bug storm is scheduled or alive */                             \
  F(int, swarm_storm, , 0) /* a bug storm exists (set and cleared by the storm) */              \
  F(int, enemy_active, , 0) /* an enemy is scheduled or alive (cleared by the enemy) */         \
  F(int, enemies_block_count, , 0) /* rooms built since the last enemy was scheduled */         \
  F(int, fish_obstacle_active, , 0) /* a lamp-fish lure exists (set and cleared by it) */       \
  F(int, satellite_available, , 1) /* a satellite may still come in this zone */                \
  F(int, satellite_alive, , 0) /* a satellite exists (set and cleared by it) */                 \
  F(int, satellite_block_limit, , 3) /* rooms of the zone before the first satellite roll */    \
  F(int, satellite_chance_border_base, , 3)                                                     \
  F(int, satellite_chance_border, , 3)                                                          \
  /* Collectibles and score. */                                                                 \
  F(int, artifact_gotten, , 0) /* an artifact piece was picked up in this run */                \
  F(int, artifact_active, , 0) /* an artifact piece lies in the course */                       \
  F(double, game_playtime, , 0) /* ms of play (pauses included, see the frame loop) */          \
  F(double, game_playtime_prev, , 0) /* the clock at the controller's last frame */             \
  /* Score of the run's end (game_over). */                                                     \
  F(double, end_parts_taken, , 0)                                                               \
  F(double, end_parts_taken_points, , 0)                                                        \
  F(double, end_habitats_reached_points, , 0)                                                   \
  F(double, end_meters_traveled, , 0)                                                           \
  F(double, end_meters_traveled_points, , 0)                                                    \
  F(double, end_hearts, , 0)                                                                    \
  F(double, end_hearts_points, , 0)                                                             \
  F(double, end_speed, , 0)                                                                     \
  F(double, end_speed_points, , 0)                                                              \
  F(double, end_bonus_alive, , 0)                                                               \
  F(double, end_points, , 0)                                                                    \
  F(double, end_playtime, , 0)                                                                  \
  F(int, game_over_done, , 0) /* game_over has scored this visit (it runs once) */              \
  F(double, points_screen_bg_alpha, , 0) /* raised by the points screen */                      \
  F(double, max_points, , 0) /* cleared by the profile reset in the planet room */              \
  F(int, game_difficulty, , 0) /* the planet number of the last run start */                    \
  F(double, bal_sunset_time_len, , 0)                                                           \
  /* The HUD's slide. */                                                                        \
  F(double, hud_top_y_hud, , -45)                                                               \
  F(double, hud_top_move_quot, , 3.5)                                                           \
  F(int, hud_locked, , 0)                                                                       \
  /* Sound: the looping jetpack hiss and Geiger sound (started silent by sound_init). */        \
  F(rt::SoundRef, air_sound, , -1)                                                              \
  F(double, air_sound_gain_max, , 1)                                                            \
  /* by planet_id */                                                                            \
  F(double, music_planet, [4], {0, snd_music_planet_1, snd_music_planet_2, snd_music_planet_3}) \
  /* The planet's look. */                                                                      \
  F(int, floor_color, , 0xFFFFFF)                                                               \
  F(int, lava_backround_color, , 0) /* RGB(157, 118, 111), set in Create */                     \
  F(int, enviro_tree_active, , 0)                                                               \
  F(int, enviro_rock_active, , 0)                                                               \
  F(double, grass_world_position_prev, , 0)                                                     \
  F(double, rock_world_position_prev, , 0)                                                      \
  /* Interface flag of the name window. */                                                      \
  F(int, name_window_active, , 0)                                                               \
  /* ---- the hit state (the rest is in RunValues, which the HUD shows) ---- */                 \
  F(int, perk_shield_off_max, , 150)                                                            \
  /* Camera and ceiling limits (astronaut_init). */                                             \
  F(double, astronaut_max_top, , 30)                                                            \
  F(double, astronaut_screen_buffer, , 150)                                                     \
  F(double, astronaut_screen_reset_buffer, , 270)                                               \
  F(double, astronaut_y_limit, , -50)                                                           \
  /* ---- balance constants ---- */                                                             \
  F(double, bal_block_room_habitat_lvl, [4], {0, 5, 9, 10}) /* rooms of a zone by zone level */ \
  F(int, bal_block_rooms, , 0) /* rooms of the whole course */                                  \
  F(int, bal_gem_block_reduce_count, , 0) /* rooms of the zones the landing skipped */          \
  F(double, bal_air_loss_quot, , 0.0275)                                                        \
  /* rooms between two enemies, by habitats_reached+1 */                                        \
  F(double, bal_enemy_max_lvl, [4], {0, 2, 3, 2})                                               \
  F(double, bal_lava_prob, , 15)                                                                \
  F(double, bal_lava_prob_max, , 50)                                                            \
  F(double, bal_fish_prob, , 42)                                                                \
  F(double, bal_cave_prob, , 25)

// The run controller's alarms.
enum GameMainAlarm : int {
  gm_alarm_loops = 1,      // the air and Geiger loops at full gain, paused
  gm_alarm_difficulty = 4, // the difficulty screen
  gm_alarm_storm = 6,      // a bug storm comes in
  gm_alarm_red_flash = kAlarmRedFlash,
  gm_alarm_enemy = 9,      // an enemy comes in
};

struct game_main : rt::Object<game_main>, RunValues {
  static constexpr int kTargets = 8;
  GAME_MAIN_FIELDS(RT_MEMBER)

  // ---- events ----
  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void reflect(rt::Fields& f) override;

  // The room of the frame loop's keys (F5, F6, F10, Esc, Backspace).
  void keys();
};

// The controller of the current room, or nullptr (the space room has none).
inline game_main* run_controller() { return rt::find<game_main>(); }

// Starts `sound_air` (priority 10) into air_sound and `sound_geiger_long` (priority 1) into
// radiation_sound, both looping at gain 0; both gain factors become 1.
void sound_init(game_main& gm);

// ---- operations of the scroll (frame loop) ----
// Adds world_jump_dist to world_center and distance_traveled and clears it. The argument is not
// used. It does not move block_border_x.
void world_jump(double dist);
// The astronaut's horz_speed while the world scrolls (status 2, outside buildings, flying
// forward at or left of the screen centre), else 0. Objects coming in from the left add it.
double extra_horz_speed();

// Operations of the run start and the hits that run as the controller (radiation_init,
// target_dist_init, target_distance, astronaut_init, health_ctrl, multiplier_reset) are declared
// with their own code in run/. The field target_distance and the operation of the same name
// coexist: inside members, call the operation as game::target_distance().

}  // namespace game

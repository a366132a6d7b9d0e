// The buildings of a course: the habitats that close the first three zones and the launch
// building at the end of the planet. One object serves for both (`endgame` 0 a habitat, 1 the
// launch building). Both scroll with the world from where they were placed.
//
// A habitat's door pad lights while the astronaut is within 146 px of it, at any height. The
// first lit frame in flight counts the habitat as reached: the landing zone moves to it, its zone
// is unlocked and saved (with the `habitat_unlocked` splash) and the analytics event goes out.
// Pressing the pad (click on the pad, the interact key, or pad face button 1) takes him inside:
// the run waits in status_in_building and the services window opens one frame later, or after
// the `planet_complete` splash when this habitat unlocks a planet, or after the habitat
// tutorial. Leaving is the services window's (habitat_exit): it sets depth,
// building_alarm_behind, ceiling_y and door_close_count on every building, and the building
// closes its roof hatch behind him.
//
// The launch building has a launch pad instead of a door: entering opens the roof, a shuttle
// rises on an exhaust plume, and the run ends as escaped (status 5, status_escape 2, game_over 1).
//
// Later parts of the game are reached by name and skipped while absent: the services window
// (script "habitat_window_open"), the dialog bar (hooks::dialog_bar), and the fairy swarm of planet 2:
// "swarm_create" (member object name, count, x, y, speed, turn, radius, turn angle, re-goal
// frames, shoot, shoot distance, shoot spread, bullet object name, rate of fire),
// "swarm_update" (member id, x, y) and "swarm_update_target" (member id, target id or 0 for none,
// update now), run for each instance of SWARM_DEMO_Parent (or, without a parent, of fairy).
//
// Sprites: spr_habitat_bg (inside), spr_habitat / spr_habitat_launch (the fronts, frame 0),
// spr_habitat_mask (both fronts' collision shape), spr_habitat_ceiling_1 (0 roof shut, 1 roof
// with the hatch open, 2 the hatch), spr_habitat_ceiling_2 (the launch roof), spr_habitat_pad
// (0 unlit, 1 lit), spr_habitat_pad_launch, spr_triangle_planet, sprites 0 and 1 (the hero
// inside, frame 4). Sounds 18 (door), 16 (hatch), 19 (launch engine), 7 (closing loop).
#pragma once

#include <vector>

#include "platform/rt.h"

namespace game {

struct habitat_unlocked;
struct building_exhaust;

#define BUILDING_FIELDS(F)                                                                       \
  /* 1..3 a habitat's number; the launch building habitats_reached + 1 */                        \
  F(double, building_id, , 0)                                                                    \
  F(double, endgame, , 0) /* 0 habitat, 1 launch building */                                     \
  /* 0: the start habitat of a descent to a habitat (never lights) */                            \
  F(double, door_allow_open, , 1)                                                                \
  F(double, door_pad_active, , 0)                                                                \
  F(double, door_pad_reached, , 0)                                                               \
  F(double, door_pad_x1, , 0)                                                                    \
  F(double, door_pad_y1, , 0)                                                                    \
  F(double, door_pad_x2, , 0)                                                                    \
  F(double, door_pad_y2, , 0)                                                                    \
  F(double, pad_launch_x1, , 0)                                                                  \
  F(double, pad_launch_y1, , 0)                                                                  \
  F(double, pad_launch_y, , 0)                                                                   \
  F(double, pad_launch_w, , 66)                                                                  \
  F(double, pad_launch_h, , 68)                                                                  \
  F(double, pad_launch_color, [2], {0, 0})                                                       \
  F(double, ceiling_y_base, , 0)                                                                 \
  F(double, ceiling_y, , 0)                                                                      \
  F(double, door_close_count, , 0)                                                               \
  F(rt::Handle<habitat_unlocked>, hab_unlocked_splash, , {})                                     \
  F(double, swarm_building, , 0)                                                                 \
  F(double, tri_anim_count, , 0)                                                                 \
  F(double, tri_anim_dir, , 0)                                                                   \
  F(double, astronaut_sprite, , -1)                                                              \
  F(double, launch_step, , 0) /* 0 idle, 1 roof opening, 2 shuttle rising, 3 run ends, 4 done */ \
  F(double, launch_capsule_y_base, , 0)                                                          \
  F(double, launch_capsule_y, , 0)                                                               \
  F(double, launch_tween_time, , 0)                                                              \
  F(double, launch_tween_time_max, , 100)                                                        \
  F(double, launch_tween_end, , 470)                                                             \
  F(double, launch_particles, , 0)                                                               \
  F(rt::SoundRef, launch_sound, , -1)                                                            \
  F(rt::SoundRef, launch_music, , -1)                                                            \
  F(double, build_origin_pos, , 0)                                                               \
  F(double, build_origin_x, , 0)                                                                 \
  F(rt::Handle<building_exhaust>, exhaust, , {})

// The building's alarms.
enum BuildingAlarm : int {
  building_alarm_door = 2,    // the door has opened
  building_alarm_behind = 3,  // he has left: the building behind the world again, the door sound
};

struct building : rt::Object<building> {
  RT_FIELDS(BUILDING_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

 private:
  void pad_lighting();
  void place_rectangles();
  void advance_target();
  bool enter_pressed();
  void enter();
  void first_reach();
  void swarm_follow();
  void arrows_pulse();
  void launch();
  void door_opened();
  void draw_pad_hint(double hint_x, double hint_y, double glyph_x, double glyph_y);
};

// The exhaust of the launch: sprite 305 frame 0 tinted orange, fading over a life of 5 to 15
// frames, 0.8 to 1 px a frame in any direction, falling 0.3 px a frame per frame.
struct building_exhaust : rt::Object<building_exhaust> {
  struct Particle {
    double x, y, hs, vs, alpha_step, alpha;
    int life, age;
  };
  std::vector<Particle> parts;
  void burst(double x1, double y1, double x2, double y2, int count);
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The zone splash over a building: "HABITAT" and "UNLOCKED" slide in from both sides and meet
// over it in 30 frames, hold for 4 seconds and fade out.
#define HABITAT_UNLOCKED_FIELDS(F)                                                \
  F(rt::Handle<building>, parent_inst, , {})                                      \
  F(double, parent_x, , 0) /* the building's last place (kept once it is gone) */ \
  F(double, parent_y, , 0)                                                        \
  F(double, move_x_distance, , 300)                                               \
  F(double, move_time, , 0)                                                       \
  F(double, move_time_max, , 30)                                                  \
  F(double, word_position_x, [3], {0, 0, 0})                                      \
  F(double, word_alpha, , 0)                                                      \
  F(double, outro_start, , 0)                                                     \
  F(double, outro, , 0)

// The unlock splash's alarm: its words go.
constexpr int unlocked_alarm_outro = 1;

struct habitat_unlocked : rt::Object<habitat_unlocked> {
  RT_FIELDS(HABITAT_UNLOCKED_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// The planet splash (anim_type 1: a planet unlocked): the planet picture on a turning glow, two
// titles sliding in from the sides, a 4 second hold and a fade-out. Drawn on the GUI layer.
#define PLANET_COMPLETE_FIELDS(F)          \
  F(double, anim_type, , 0)                \
  F(double, anim_step, , 1)                \
  F(double, title_x, [2], {0, 0})          \
  F(double, title_start_x, [2], {0, 0})    \
  F(double, title_final_x, [2], {0, 0})    \
  F(double, title_final_y, [2], {0, 0})    \
  F(double, title_sprite, [2], {-1, -1})   \
  F(double, title_time, , 0)               \
  F(double, title_alpha, , 0)              \
  F(double, planet_x, , 0)                 \
  F(double, planet_y, , 0)                 \
  F(double, planet_alpha, , 0)             \
  F(double, glow_angle, , 0)               \
  F(double, glow_alpha, , 0)               \
  F(double, glow_color, [4], {0, 0, 0, 0}) \
  F(double, check_positions, , 1)

// The planet splash's alarm: its next step.
constexpr int complete_alarm_step = 0;

struct planet_complete : rt::Object<planet_complete> {
  RT_FIELDS(PLANET_COMPLETE_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_destroy() override;
  void on_draw() override {}
  void on_draw_gui() override;
};

// The planet unlocks of the campaign, as the habitats use them.
// 2 when planet 2 is locked and the astronaut is in habitat 1, 3 when planet 3 is locked and he
// is in habitat 2, else 0; global game_diff_unlock is cleared first. With mark 1 it also sets the
// run controller's new_star (1 for 2 or 3, else 0) and then game_diff_unlock to the result.
int planet_unlocked_check(int mark);
// Opens the planet that planet_unlocked_check(0) names, in the profile and the save file.
void planet_unlock();

}  // namespace game

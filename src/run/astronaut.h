// The astronaut: the player's figure during a run. It turns input into jetpack thrust and
// horizontal thrust, keeps the boost energy, and runs the death freeze and tumble. The run
// controller moves it (gravity, floor, scroll); hits and hearts are counted by health_ctrl.
#pragma once

#include "platform/rt.h"

namespace game {

struct game_main;
struct gui_draw;

#define ASTRONAUT_FIELDS(F)                                                               \
  /* Look. */                                                                             \
  F(int, body_details_sprite, , -1)                                                       \
  F(double, astro_alive, , 1)                                                             \
  F(double, control_active, , 1)                                                          \
  F(double, y_prev, , 0)                                                                  \
  /* Vertical motion and boost energy. */                                                 \
  F(double, vert_speed, , 0)                                                              \
  F(double, boost_on, , 0)                                                                \
  F(double, boost_blast, , 7)                                                             \
  F(double, boost_quot, , 0.5)                                                            \
  F(double, boost_max, , 12)                                                              \
  F(double, boost_avail, , 200)                                                           \
  F(double, boost_loss_quot, , 0.5)                                                       \
  F(double, boost_gain_quot, , 0.2)                                                       \
  F(double, boost_gain_floor, , 5)                                                        \
  F(double, boost_disabled, , 0)                                                          \
  /* Horizontal motion. */                                                                \
  F(double, horz_speed, , 0)                                                              \
  F(double, boost_horz_quot_1, , 0.2)                                                     \
  F(double, boost_horz_quot_2, , 0.01)                                                    \
  F(double, boost_horz_quot, , 0.2)                                                       \
  F(double, boost_horz_max_barrier, , 3)                                                  \
  F(double, boost_horz_max, , 5)                                                          \
  F(double, storm_trapped, , 0)                                                           \
  /* Input state. */                                                                      \
  F(double, tap_location, , 0) /* 0 none, 1 backward (rightward), 2 forward (leftward) */ \
  F(double, tap_goleft, , 1)                                                              \
  F(double, tap_goright, , 2)                                                             \
  F(double, tap_device_prime, , -1)                                                       \
  F(double, tab_boost, , 0)                                                               \
  F(double, tap_boost_prev, , 0)                                                          \
  F(double, keyb_goleft, , 'A')                                                           \
  F(double, keyb_goright, , 'D')                                                          \
  F(double, keyb_key_prime, , 0)                                                          \
  F(double, keyb_boost, , 0)                                                              \
  F(double, keyb_boost_prev, , 0)                                                         \
  F(double, gpad_btn_goleft, , rt::gp_padl)                                               \
  F(double, gpad_btn_goright, , rt::gp_padr)                                              \
  F(double, gpad_btn_boost1, , rt::gp_shoulderlb)                                         \
  F(double, gpad_btn_boost2, , rt::gp_shoulderrb)                                         \
  F(double, gpad_direction, , 0)                                                          \
  F(double, gpad_direction_prime, , -1)                                                   \
  F(double, gpad_boost, , 0)                                                              \
  F(double, gpad_boost_prime, , -1)                                                       \
  F(double, gpad_boost_prev, , 0)                                                         \
  /* Jetpack and its exhaust puffs. */                                                    \
  F(double, jetpack, , 0)                                                                 \
  F(double, jetpack_prev, , 0)                                                            \
  F(double, jetpack_status, , 1)                                                          \
  F(double, jetpack_alpha, [jetpack_max], {})                                             \
  F(double, jetpack_x, [jetpack_max], {})                                                 \
  F(double, jetpack_y, [jetpack_max], {})                                                 \
  F(double, jetpack_color, [jetpack_max], {})                                             \
  F(double, jetpack_curr, , 0)                                                            \
  F(double, jetpack_loop_time, , 3)                                                       \
  F(double, jetpack_alpha_quot, , 0.04)                                                   \
  F(double, jetpack_speed, , 1)                                                           \
  F(double, jetpack_color_high, , rt::make_color_rgb(39, 173, 127))                       \
  F(double, jetpack_color_low, , rt::make_color_rgb(185, 3, 41))                          \
  /* Shield sounds and the low-air sign. */                                               \
  F(double, shield_life_prev, , 0)                                                        \
  F(double, low_air_show, , 0)                                                            \
  F(double, low_air_count, , 0)                                                           \
  /* Death. */                                                                            \
  F(double, death_speed, , 3)                                                             \
  F(double, death_dist, , 0)                                                              \
  F(double, death_angle, , 0)                                                             \
  F(double, death_hdir, , 0) /* -1 left, 1 right, 0 unset */                              \
  F(double, death_vdir, , 0) /* -1 up, 1 down, 0 unset */                                 \
  F(double, death_xstart, , 0)                                                            \
  F(double, death_ystart, , 0)                                                            \
  F(double, death_angle_reset, , 1)                                                       \
  F(double, tutorial_bouncing, , 0)

// The astronaut's alarms.
enum AstronautAlarm : int {
  astro_alarm_exhaust = 1,       // the jetpack's next puff
  astro_alarm_unpause = 6,       // the run's movement pause ends (after his death)
  astro_alarm_death_dialog = 8,  // the death's dialog
  astro_alarm_boost_face = 9,    // the boost pose
  astro_alarm_control = 11,      // control is his
};

struct astronaut : rt::Object<astronaut> {
  static constexpr int jetpack_max = 15;
  RT_FIELDS(ASTRONAUT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;  // astro_draw.cpp

  // Operations of the astronaut.
  void astronaut_boost(int on);
  void speed_quot_calc(double location);
  void astro_boost_horz(double active);
  double tap_location_read() const;  // the side of the steering touch point
  void force_boost_off_self();
  void tap_release_self();
  void exit_boost(double px, double py, double boost);
  void exhaust_tick();  // astro_alarm_exhaust, astro_draw.cpp

 private:
  bool may_steer_desktop(const game_main& gm) const;
  void death_begin(game_main& gm);
  void tumble_step();
  void forward_thrust(bool turn);
  void backward_thrust(bool turn);
  void input_touch(game_main& gm);
  void input_gamepad(game_main& gm);
  void input_keyboard(game_main& gm);
  void input_mouse(game_main& gm);
  void release_keyboard();
  void release_gamepad();
  void release_mouse();
  void release_touch();
  double pointer_location() const;  // the steering of the mouse button or touch point that steers
  void steer_handover(double other, bool other_down);
  void death_dialog();
};

// Called from outside; each acts on the astronaut and does nothing when none exists.
void force_boost_off();
void tap_release();
void astronaut_exit_boost(double x, double y, double boost);

// Run as the run controller: air and boost capacities and the camera and ceiling limits.
void astronaut_init(game_main& gm);
void astronaut_init();

// An instant hit: the hit-stop, then a heart (or a charged shield) goes.
void astronaut_direct_hit();

// The hit rules, run once a frame on the holder of the hit state: the run controller, or the
// HUD's copy during a fight.
void health_ctrl(game_main& holder, int check);
void health_ctrl(gui_draw& holder, int check);
void multiplier_reset(game_main& holder);
void multiplier_reset(gui_draw& holder);

}  // namespace game

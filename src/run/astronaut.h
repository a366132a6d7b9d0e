// The astronaut: the player's figure during a run. It turns input into jetpack thrust and
// horizontal thrust, keeps the boost energy, and runs the death freeze and tumble. The run
// controller moves it (gravity, floor, scroll); hits and hearts are counted by health_ctrl.
#pragma once

#include "platform/rt.h"

namespace game {

struct game_main;
struct gui_draw;

struct astronaut : rt::Object<astronaut> {
  // Look.
  int body_details_sprite = -1;
  double astro_alive = 1;
  double control_active = 1;
  double y_prev = 0;

  // Vertical motion and boost energy.
  double vert_speed = 0;
  double boost_on = 0;
  double boost_blast = 7;
  double boost_quot = 0.5;
  double boost_max = 12;
  double boost_avail = 200;
  double boost_loss_quot = 0.5;
  double boost_gain_quot = 0.2;
  double boost_gain_floor = 5;
  double boost_disabled = 0;

  // Horizontal motion.
  double horz_speed = 0;
  double boost_horz_quot_1 = 0.2;
  double boost_horz_quot_2 = 0.01;
  double boost_horz_quot = 0.2;
  double boost_horz_max_barrier = 3;
  double boost_horz_max = 5;
  double storm_trapped = 0;

  // Input state.
  double tap_location = 0;  // 0 none, 1 backward (rightward), 2 forward (leftward)
  double tap_goleft = 1, tap_goright = 2;
  double tap_device_prime = -1;
  double tab_boost = 0, tap_boost_prev = 0;
  double keyb_goleft = 'A', keyb_goright = 'D';
  double keyb_key_prime = 0;
  double keyb_boost = 0, keyb_boost_prev = 0;
  double gpad_btn_goleft = rt::gp_padl, gpad_btn_goright = rt::gp_padr;
  double gpad_btn_boost1 = rt::gp_shoulderlb, gpad_btn_boost2 = rt::gp_shoulderrb;
  double gpad_direction = 0, gpad_direction_prime = -1;
  double gpad_boost = 0, gpad_boost_prime = -1, gpad_boost_prev = 0;

  // Jetpack and its exhaust puffs.
  double jetpack = 0, jetpack_prev = 0, jetpack_status = 1;
  static constexpr int jetpack_max = 15;
  double jetpack_alpha[jetpack_max] = {};
  double jetpack_x[jetpack_max] = {};
  double jetpack_y[jetpack_max] = {};
  double jetpack_color[jetpack_max] = {};
  double jetpack_curr = 0;
  double jetpack_loop_time = 3;
  double jetpack_alpha_quot = 0.04;
  double jetpack_speed = 1;
  double jetpack_color_high = rt::make_color_rgb(39, 173, 127);
  double jetpack_color_low = rt::make_color_rgb(185, 3, 41);

  // Shield sounds and the low-air sign.
  double shield_life_prev = 0;
  double low_air_show = 0, low_air_count = 0;

  // Death.
  double death_speed = 3;
  double death_dist = 0;
  double death_angle = 0;
  double death_hdir = 0;  // -1 left, 1 right, 0 unset
  double death_vdir = 0;  // -1 up, 1 down, 0 unset
  double death_xstart = 0, death_ystart = 0;
  double death_angle_reset = 1;
  double tutorial_bouncing = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;  // astro_draw.cpp
  void reflect(rt::Fields& f) override;

  // Operations of the astronaut.
  void astronaut_boost(int on);
  void speed_quot_calc(double location);
  void astro_boost_horz(double active);
  double tap_location_read() const;  // the side of the steering touch point
  void force_boost_off_self();
  void tap_release_self();
  void exit_boost(double px, double py, double boost);
  void exhaust_tick();  // alarm 1, astro_draw.cpp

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

// The fight screen `fight_mode`: created by the pause overlay's fight action (pause action 3) over
// the frozen run. The foe is the instance in pause_overlay.enemy_fight_inst (its kind in its field
// enemyID); the fight works on the HUD's copy of the run values (air and hearts). One second of
// opening, 31 frames of slide-in, then every attack (a key, a shoulder button, a click or a tap in
// the foe's box) takes hit_power from the foe's life. A foe at 0 shows its defeat (15 still
// frames, 20 fading); hearts at 0 end the fight at once. At the end the foe is handed back with
// death_shake 1, origin_x/origin_y at its position and its alarm 1 (the fade) due next frame.
//
// Alarms: 0 the defeat's still phase, 1 the end of the opening second.
// With every hit: the flash `fight_critical` and the floating damage number `fight_hit`.
#pragma once

#include "platform/rt.h"

namespace game {

constexpr double kFightDepth = -101;  // in front of the pause overlay's backdrop
constexpr double kFightHitPower = 35;

struct fight_mode : rt::Object<fight_mode> {
  // The foe's values (the kinds table, mode 2).
  double enemy_sprite_index = -1, enemy_scale = 1, enemy_w = 0, enemy_h = 0, enemy_life_max = 0;
  double enemy_x = 0, enemy_y = 0, enemy_x1 = 0, enemy_x2 = 0, enemy_y1 = 0, enemy_y2 = 0;
  double enemy_life = 0;
  double hit_power = kFightHitPower;
  int intro_start = 0, battle_ready = 0;
  // Slide-in.
  double tween_time = 0, tween_time_max = 30;
  double enemy_tween_x = 0, astro_tween_x = 0, enemy_tween_x_base = 0, astro_tween_x_base = 0;
  double enemy_sprite_x = 0, astro_sprite_x = 0;
  double astro_x = 0, astro_y = 0, astro_w = 224;
  int astro_body_sprite = -1, astro_detail_sprite = -1;
  // Announcer and backdrop disc.
  double announcer_index = 0, announcer_alpha = 1, announcer_scale = 1, announcer_x = 0, announcer_y = 0;
  double circle_radius = 0, circle_radius_max = 0;
  // Wobble.
  double bounce = 0, mult = 0, intensity = 35, decrease = 10, inc_sin = 0, inc_cos = 0;
  double enemy_xscale = 1, enemy_yscale = 1;
  int hit_flash = 0;
  int death_step = 0;
  // Life bar.
  double enemy_lifebar_w = 280, enemy_lifebar_h = 27;
  double hp_bar_color1 = 0, hp_bar_color2 = 0, hp_bar_bg_color = 0;
  // First-hit hint.
  double enemy_first_hit = 0, tooltip_alpha = 1;
  double battle_music = -1;
  // Per frame.
  int click_hit_tried = 0, keyb_hit = 0, enemy_hit = 0, tap_device_prime = -1;
  int fight_over = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;
  void reflect(rt::Fields& f) override;

  // The end steps (won or lost); the fight then goes.
  void fight_end();

 private:
  void attack_input(double& px, double& py);
  void hit();
  void draw_life_bar();
  void draw_hint();
};

// The damage number: rises 150 px (quadratic ease-out, 10 frames), falls 250 px fading (sine, 10).
struct fight_hit : rt::Object<fight_hit> {
  double hit_power = kFightHitPower, move_speed = 10;
  int up = 1, down = 0;
  double tween_time = 0, tween_time_max = 10, tween_up_end = 150, tween_down_end = 250;
  double origin_y = 0, hit_alpha = 1;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// The hit flash: a white disc growing by 3 to radius 35+, then black at half alpha for 3 frames.
// Alarm 0 moves it to its next step.
struct fight_critical : rt::Object<fight_critical> {
  int anim_step = 1;
  double circle_ratio = 10, circle_ratio_max = 35;
  double circle_color = 0xFFFFFF, circle_alpha = 1;
  int step_asked = 0;

  void on_alarm(int n) override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

}  // namespace game

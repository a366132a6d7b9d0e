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

#define FIGHT_MODE_FIELDS(F)                        \
  /* The foe's values (the kinds table, mode 2). */ \
  F(double, enemy_sprite_index, , -1)               \
  F(double, enemy_scale, , 1)                       \
  F(double, enemy_w, , 0)                           \
  F(double, enemy_h, , 0)                           \
  F(double, enemy_life_max, , 0)                    \
  F(double, enemy_x, , 0)                           \
  F(double, enemy_y, , 0)                           \
  F(double, enemy_x1, , 0)                          \
  F(double, enemy_x2, , 0)                          \
  F(double, enemy_y1, , 0)                          \
  F(double, enemy_y2, , 0)                          \
  F(double, enemy_life, , 0)                        \
  F(double, hit_power, , kFightHitPower)            \
  F(int, intro_start, , 0)                          \
  F(int, battle_ready, , 0)                         \
  /* Slide-in. */                                   \
  F(double, tween_time, , 0)                        \
  F(double, tween_time_max, , 30)                   \
  F(double, enemy_tween_x, , 0)                     \
  F(double, astro_tween_x, , 0)                     \
  F(double, enemy_tween_x_base, , 0)                \
  F(double, astro_tween_x_base, , 0)                \
  F(double, enemy_sprite_x, , 0)                    \
  F(double, astro_sprite_x, , 0)                    \
  F(double, astro_x, , 0)                           \
  F(double, astro_y, , 0)                           \
  F(double, astro_w, , 224)                         \
  F(int, astro_body_sprite, , -1)                   \
  F(int, astro_detail_sprite, , -1)                 \
  /* Announcer and backdrop disc. */                \
  F(double, announcer_index, , 0)                   \
  F(double, announcer_alpha, , 1)                   \
  F(double, announcer_scale, , 1)                   \
  F(double, announcer_x, , 0)                       \
  F(double, announcer_y, , 0)                       \
  F(double, circle_radius, , 0)                     \
  F(double, circle_radius_max, , 0)                 \
  /* Wobble. */                                     \
  F(double, bounce, , 0)                            \
  F(double, mult, , 0)                              \
  F(double, intensity, , 35)                        \
  F(double, decrease, , 10)                         \
  F(double, inc_sin, , 0)                           \
  F(double, inc_cos, , 0)                           \
  F(double, enemy_xscale, , 1)                      \
  F(double, enemy_yscale, , 1)                      \
  F(int, hit_flash, , 0)                            \
  F(int, death_step, , 0)                           \
  /* Life bar. */                                   \
  F(double, enemy_lifebar_w, , 280)                 \
  F(double, enemy_lifebar_h, , 27)                  \
  F(double, hp_bar_color1, , 0)                     \
  F(double, hp_bar_color2, , 0)                     \
  F(double, hp_bar_bg_color, , 0)                   \
  /* First-hit hint. */                             \
  F(double, enemy_first_hit, , 0)                   \
  F(double, tooltip_alpha, , 1)                     \
  F(double, battle_music, , -1)                     \
  /* Per frame. */                                  \
  F(int, click_hit_tried, , 0)                      \
  F(int, keyb_hit, , 0)                             \
  F(int, enemy_hit, , 0)                            \
  F(int, tap_device_prime, , -1)                    \
  F(int, fight_over, , 0)

// The fight's alarms.
enum FightModeAlarm : int {
  fight_alarm_defeat = 0,  // the defeat's still phase ends, the fade begins
  fight_alarm_intro = 1,   // the opening second ends, the music starts
};

struct fight_mode : rt::Object<fight_mode> {
  RT_FIELDS(FIGHT_MODE_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;

  // The end steps (won or lost); the fight then goes.
  void fight_end();

 private:
  void attack_input(double& px, double& py);
  void hit();
  void draw_life_bar();
  void draw_hint();
};

// The damage number: rises 150 px (quadratic ease-out, 10 frames), falls 250 px fading (sine, 10).
#define FIGHT_HIT_FIELDS(F)              \
  F(double, hit_power, , kFightHitPower) \
  F(double, move_speed, , 10)            \
  F(int, up, , 1)                        \
  F(int, down, , 0)                      \
  F(double, tween_time, , 0)             \
  F(double, tween_time_max, , 10)        \
  F(double, tween_up_end, , 150)         \
  F(double, tween_down_end, , 250)       \
  F(double, origin_y, , 0)               \
  F(double, hit_alpha, , 1)

struct fight_hit : rt::Object<fight_hit> {
  RT_FIELDS(FIGHT_HIT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The hit flash: a white disc growing by 3 to radius 35+, then black at half alpha for 3 frames.
// Alarm 0 moves it to its next step.
#define FIGHT_CRITICAL_FIELDS(F)      \
  F(int, anim_step, , 1)              \
  F(double, circle_ratio, , 10)       \
  F(double, circle_ratio_max, , 35)   \
  F(double, circle_color, , 0xFFFFFF) \
  F(double, circle_alpha, , 1)        \
  F(int, step_asked, , 0)

// The hit flash's alarm: its next step.
constexpr int critical_alarm_step = 0;

struct fight_critical : rt::Object<fight_critical> {
  RT_FIELDS(FIGHT_CRITICAL_FIELDS)

  void on_alarm(int n) override;
  void on_draw() override;
};

}  // namespace game

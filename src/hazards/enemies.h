// Foes the astronaut can fight, by enemy_kind: 1 to 5 the wandering enemies enemy_01..enemy_05,
// 6 the lamp fish. The kinds table (enemy_settings) gives each kind's figures by tier, its fight
// box, drawing scale and life. The tier is the HUD's count of habitats reached at the moment of
// the call: for kinds 1-5 counts 0, 1 and 2+ give tiers 1, 2, 3; for the fish counts 1, 2 and 3
// (a count of 0, which play never reaches, takes the fish's first tier).
//
// The wandering enemies roam one at a time (the run controller schedules them through the spawn
// seam and waits for enemy_active to drop). A touch with the flying astronaut opens the fight
// (pause action 3) with the enemy stored in pause_overlay.enemy_fight_inst; the fight hands it
// back with death_shake 1, origin_x/origin_y set and alarm 1 (the fade) due next frame.
#pragma once

#include <vector>

#include "platform/rt.h"

namespace game {

constexpr int kEnemyKinds = 6;
constexpr double kEnemyLifeBase = 700;

// 1..3 for the kind at the HUD's current habitats_reached.
int enemy_tier(int kind);
int enemy_tier_for(int kind, int habitats_reached);
// Sprite ids of a kind's world figure and fight figure at a tier (1..3); -1 when the art is missing.
int enemy_world_sprite(int kind, int tier);
int enemy_fight_sprite(int kind, int tier);
const char* enemy_world_sprite_name(int kind, int tier);
const char* enemy_fight_sprite_name(int kind, int tier);
// The fight box in pixels (figure size times the scale) and the scale.
double enemy_scale_of(int kind);
double enemy_w_of(int kind);
double enemy_h_of(int kind);

// The kinds table, run as `caller`. Mode 1 (world looks): the caller's sprite_index becomes the
// world figure and its field sprite_index_dead the defeated figure (the fight figure, to be shown
// unscaled at frame 1). Mode 2 (fight values): enemy_sprite_index, enemy_scale, enemy_w, enemy_h,
// enemy_life_max, enemy_x, enemy_y, enemy_x1, enemy_x2, enemy_y1, enemy_y2 through the caller's
// named fields.
void enemy_settings(rt::Instance& caller, int mode, int kind);

// One spark of kind 4's trail.
struct EnemySpark {
  double x = 0, y = 0, hs = 0, vs = 0;
  int life = 0, life_max = 1;
};

// What every wandering enemy is; enemy_01..enemy_05 only fix the kind.
#define WANDERING_ENEMY_FIELDS(F)                                                      \
  F(int, enemyID, , {})                                                                \
  F(int, fight_mode, , 0) /* this enemy's contact has opened a fight (for good) */     \
  F(int, death_shake, , 0)                                                             \
  F(int, reward_created, , 0)                                                          \
  F(int, reward_due, , 0) /* the half of the fade was passed on the last fade frame */ \
  F(double, sprite_index_dead, , -1)                                                   \
  F(double, origin_x, , 0)                                                             \
  F(double, origin_y, , 0)                                                             \
  F(double, move_speed_base, , 0)                                                      \
  F(double, move_speed, , 0)                                                           \
  F(double, move_speed_next, , 0)                                                      \
  F(int, direction_time_done, , 0)                                                     \
  F(double, floor_pos, , 446)                                                          \
  F(int, up, , 0)                                                                      \
  F(int, down, , 0)                                                                    \
  F(double, tween_time, , 0)                                                           \
  F(double, tween_time_max, , 30)                                                      \
  F(double, tween_up_end, , 250)                                                       \
  F(double, tween_down_end, , 0)                                                       \
  F(int, switch_count, , 0)                                                            \
  F(int, jumping, , 0)                                                                 \
  F(int, jump_ended, , 0)                                                              \
  F(double, ghost_img_x, [5], {})                                                      \
  F(double, ghost_img_y, [5], {})                                                      \
  F(double, ghost_img_alpha, [5], {})                                                  \
  F(int, trail_on, , 0)

// A wandering enemy's alarms.
enum WanderingEnemyAlarm : int {
  enemy_alarm_roll = 0,    // the direction roll (kinds 1, 2, 5)
  enemy_alarm_fade = 1,    // the fade after a fight (the fight's end sets it)
  enemy_alarm_ghosts = 2,  // the ghost images (kind 5)
  enemy_alarm_jump = 3,    // the jump (kind 3)
};

struct wandering_enemy : rt::Instance {
  explicit wandering_enemy(int kind) : enemyID(kind) {}

  static constexpr int ghost_count_max = 4;
  RT_FIELDS(WANDERING_ENEMY_FIELDS)
  std::vector<EnemySpark> sparks;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

 private:
  void contact();
  bool phase_step(double amount, double (*ease)(double, double, double, double));
  void phase_switch(int rising);
  void swoop();
  void sweep();
  void run_and_jump();
  void turns();
  void apply_roll();
  void leave();
  void fade();
  void sparks_step();
};

struct enemy_01 : wandering_enemy { enemy_01() : wandering_enemy(1) {} };
struct enemy_02 : wandering_enemy { enemy_02() : wandering_enemy(2) {} };
struct enemy_03 : wandering_enemy { enemy_03() : wandering_enemy(3) {} };
struct enemy_04 : wandering_enemy { enemy_04() : wandering_enemy(4) {} };
struct enemy_05 : wandering_enemy { enemy_05() : wandering_enemy(5) {} };

}  // namespace game

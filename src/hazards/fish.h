// The lamp fish of planet 2: a lure `fish_light` swims to and fro on the water line (y 420),
// 774 px each way in 150 frames while its stretch drifts with the world. After each turn it may
// dive (74 times in 100): it sinks to 485 and there sends up one leaping `fish`. The fish rises
// 230 to 430 px under the lure in 55 frames, fires a ring of eight `fish_bullet` at the top when
// it is on the screen, falls back in 55 frames and is gone. Touching the flying astronaut it opens
// a fight (pause action 3) with itself as the foe (`enemy_kind` 6); after the fight it fades out
// where it stood, drops two gem pieces at the half of its fade when hearts remain, and at the end
// takes its lure, and so the whole obstacle, with it.
//
// The run controller rolls for a lure only while its fish_obstacle_active is 0: the lure sets it
// when created and clears it when it goes.
//
// The fight's side of the foe protocol: it reads enemyID; at its end it sets death_shake 1,
// origin_x and origin_y to the fish's position and the fish's alarm 1 (its fade timer) to 1.
//
// fish_light alarms: 0 ends a dive, 2 the turn animation. fish alarms: 1 the fade's start after a
// fight, 3 the half-fade step (vanishing sound, the reward).
#pragma once

#include "platform/rt.h"

namespace game {

struct fish;

constexpr double kFishDepth = 25;         // behind the floor strip: the fish leaps out of the ground
constexpr double kFishBulletDepth = -5;   // in front of the astronaut
constexpr int kFishEnemyId = 6;           // enemy_kind of the lamp fish
constexpr int kFishAlarmFade = 1;         // the timer that the fight's end starts

#define FISH_LIGHT_FIELDS(F)                                                            \
  F(double, build_origin_pos, , 0) /* game_main.distance_traveled at creation */        \
  F(double, updated_pos, , 0)                                                           \
  F(double, pre_updated_pos, , 0)                                                       \
  F(double, water_level_y, , 420)                                                       \
  F(double, origin_x, , 0) /* left end of the swim stretch, moved with the world */     \
  F(double, swim_origin_x, , 0)                                                         \
  F(double, swim_distance_base, , 774)                                                  \
  F(double, swim_distance, , 774)                                                       \
  F(double, swim_distance_time, , -1)                                                   \
  F(double, swim_distance_time_max, , 150)                                              \
  F(int, swim_direction, , 1) /* 1 right, 0 left */                                     \
  F(int, underwater, , 0)                                                               \
  F(int, fish_create, , 0)                                                              \
  F(int, fish_active, , 0)                                                              \
  F(rt::Handle<fish>, fish_inst, , {})                                                  \
  F(int, lamp_color, , 0xFFFFFF) /* the light of its tier, for its glow on the water */

struct fish_light : rt::Object<fish_light> {
  RT_FIELDS(FISH_LIGHT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;

 private:
  void turn();
};

#define FISH_FIELDS(F)                                                         \
  F(int, enemyID, , kFishEnemyId)                                              \
  F(int, fight_mode, , 0) /* 1 once its touch has opened a fight */            \
  F(int, death_shake, , 0) /* 1 from the fight's end */                        \
  F(int, alpha_hide, , 0) /* 1 while it fades */                               \
  F(int, reward_created, , 0)                                                  \
  F(rt::Handle<fish_light>, parent_inst, , {})                                 \
  F(double, origin_x, , 0)                                                     \
  F(double, origin_y, , 518)                                                   \
  F(double, jump_height_base, , 230)                                           \
  F(double, jump_distance_time, , -1)                                          \
  F(double, jump_distance_time_max, , 55)                                      \
  F(double, jump_origin_y, , 518)                                              \
  F(double, jump_heigh, , -230)                                                \
  F(int, jump_direction, , 0) /* 0 rising, 1 falling */                        \
  F(double, bullet_x, , 49)                                                    \
  F(double, bullet_y, , -27)                                                   \
  F(int, volley_fired, , 0) /* shots fired at the top of this leap (0 or 8) */

struct fish : rt::Object<fish> {
  RT_FIELDS(FISH_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;

 private:
  void volley();
};

#define FISH_BULLET_FIELDS(F)   \
  F(double, bullet_angle, , 0)  \
  F(double, bullet_speed, , 10) \
  F(double, bullet_x, , 0)      \
  F(double, bullet_y, , 0)      \
  F(double, prev_pos, , 0)

struct fish_bullet : rt::Object<fish_bullet> {
  RT_FIELDS(FISH_BULLET_FIELDS)

  void on_create() override;
  void on_step() override;
};

// The figure of a tier (habitats reached 1, 2, 3 or more) for the lure (0), the fish (1) or a
// shot (2); -1 for a count of 0, which has no figure of its own.
int fish_tier_sprite(int part, int habitats_reached);

}  // namespace game

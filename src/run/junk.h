// Collectibles (`junk`): minerals, gems and the artifact piece of the block rooms, air
// canisters, hearts, wheel-of-luck tokens and the reward pieces of bursts and the habitat store.
// A piece scrolls with the world and bobs; touched by the flying astronaut it fades into a ball
// that flies to its HUD counter, where its value is credited, with the multiplier of that moment.
//
// junk_type: 0 mineral (a gem with is_gem, the artifact piece with is_artifact), 1 air canister,
// 2 heart, 3 wheel token, 4 reward gems.
#pragma once

#include <vector>

#include "platform/rt.h"
#include "run/run_values.h"

namespace game {

struct junk_particles;

#define JUNK_FIELDS(F)                                                                    \
  F(double, junk_type, , 0)                                                               \
  F(double, is_gem, , 0)                                                                  \
  F(double, is_artifact, , 0)                                                             \
  F(double, is_reward, , 0)                                                               \
  F(double, reward_value, , 0)                                                            \
  F(rt::InstId, master_instance, , rt::noone) /* game_main, or gui_draw during a pause */ \
  F(double, junk_origin_pos, , 0)                                                         \
  F(double, float_angle, , 0)                                                             \
  F(double, junk_sprite_set, , 0)                                                         \
  F(double, junk_color, , 0xFFFFFF)                                                       \
  F(double, alpha_transform, , 0)                                                         \
  F(double, hoverball, , 0)                                                               \
  F(double, hoverball_x, , 0)                                                             \
  F(double, hoverball_y, , 0)                                                             \
  F(double, hoverball_angle, , -1)                                                        \
  F(double, hoverball_speed, , 0)                                                         \
  F(double, hoverball_speed_quot, , 1)                                                    \
  F(double, hoverball_speed_max, , 30)                                                    \
  F(double, destroy_x, , 353)                                                             \
  F(double, destroy_y, , 20)                                                              \
  F(double, gem_shine_index, , 0)                                                         \
  F(double, gem_planet, , 1)                                                              \
  F(double, swarm_junk, , 0)                                                              \
  F(double, particle_explosion, , 0)                                                      \
  F(double, taken, , 0) /* the astronaut picked it up */                                  \
  F(double, ball_scale, , 1) /* 1.4 once the ball sits at its counter */                  \
  F(rt::Handle<junk_particles>, effects, , {})

// A collectible's alarms.
enum JunkAlarm : int {
  junk_alarm_shine = 1,     // a gem's shine, frame by frame, then a rest
  junk_alarm_artifact = 2,  // an artifact reward bursts into its ring
};

struct junk : rt::Object<junk> {
  RT_FIELDS(JUNK_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_alarm(int n) override;
  void on_destroy() override;

 private:
  void kind_setup();
  void step_with(RunValues& master);  // the run controller's values, or the HUD's in a pause
  void credit(RunValues& master);
  void pick_up();
  void become_ball();
};

// The dust and burst effects of one piece, at the depth the piece had in its first frame.
// Created and destroyed with its piece.
#define JUNK_PARTICLES_FIELDS(F)   \
  F(double, color, , 0xFFFFFF)

struct junk_particles : rt::Object<junk_particles> {
  struct Particle {
    double x, y, hs, vs, grav, alpha, alpha_step, frame;
    int life, age;
  };
  std::vector<Particle> parts;
  RT_FIELDS(JUNK_PARTICLES_FIELDS)

  void emit_dust(double cx, double cy, int count);
  void emit_burst(double cx, double cy, int count);
  void on_step() override;
  void on_draw() override;

};

// A white ring that grows and fades above everything (the artifact piece's end).
#define JUNK_RING_FIELDS(F)   \
  F(double, radius, , 6)      \
  F(double, ring_alpha, , 1)

struct junk_ring : rt::Object<junk_ring> {
  RT_FIELDS(JUNK_RING_FIELDS)
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The banner announcing an artifact piece ("New Artifact Piece", n / 10).
#define NEW_ARTIFACT_FIELDS(F)      \
  F(double, artifact_id, , 1)       \
  F(double, animation_step, , 0)    \
  F(double, tween_time, , 0)        \
  F(double, tween_time_max, , 30)   \
  F(double, tween_distance, , 300)  \
  F(double, string_pos_x_base, , 0) \
  F(double, string_pos_x, , 0)

// The artifact banner's alarm: its next step.
constexpr int artifact_alarm_step = 0;

struct new_artifact : rt::Object<new_artifact> {
  RT_FIELDS(NEW_ARTIFACT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

}  // namespace game

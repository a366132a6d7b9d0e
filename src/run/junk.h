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

struct junk : rt::Object<junk> {
  double junk_type = 0;
  double is_gem = 0, is_artifact = 0, is_reward = 0, reward_value = 0;
  rt::InstId master_instance = rt::noone;  // game_main, or gui_draw during a pause
  double junk_origin_pos = 0;
  double float_angle = 0;
  double junk_sprite_set = 0;
  double junk_color = 0xFFFFFF;
  double alpha_transform = 0, hoverball = 0;
  double hoverball_x = 0, hoverball_y = 0, hoverball_angle = -1;
  double hoverball_speed = 0, hoverball_speed_quot = 1, hoverball_speed_max = 30;
  double destroy_x = 353, destroy_y = 20;
  double gem_shine_index = 0, gem_planet = 1;
  double swarm_junk = 0;
  double particle_explosion = 0;
  double taken = 0;        // the astronaut picked it up
  double ball_scale = 1;   // 1.4 once the ball sits at its counter
  rt::Handle<junk_particles> effects;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_alarm(int n) override;
  void on_destroy() override;
  void reflect(rt::Fields& f) override;

 private:
  void kind_setup();
  void step_with(RunValues& master);  // the run controller's values, or the HUD's in a pause
  void credit(RunValues& master);
  void pick_up();
  void become_ball();
};

// The dust and burst effects of one piece, at the depth the piece had in its first frame.
// Created and destroyed with its piece.
struct junk_particles : rt::Object<junk_particles> {
  struct Particle {
    double x, y, hs, vs, grav, alpha, alpha_step, frame;
    int life, age;
  };
  std::vector<Particle> parts;
  double color = 0xFFFFFF;

  void emit_dust(double cx, double cy, int count);
  void emit_burst(double cx, double cy, int count);
  void on_step() override;
  void on_draw() override;
};

// A white ring that grows and fades above everything (the artifact piece's end).
struct junk_ring : rt::Object<junk_ring> {
  double radius = 6, ring_alpha = 1;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// The banner announcing an artifact piece ("New Artifact Piece", n / 10).
struct new_artifact : rt::Object<new_artifact> {
  double artifact_id = 1;
  double animation_step = 0;
  double tween_time = 0, tween_time_max = 30, tween_distance = 300;
  double string_pos_x_base = 0, string_pos_x = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

}  // namespace game

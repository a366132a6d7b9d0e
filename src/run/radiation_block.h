// A level block: one glowing block of radiation in the course. It scrolls with the world, shows
// itself once it has come within its visibility border, breathes its alpha between 0.7 and 0.9,
// pulses its scale by up to 15 px and, for the letters J, U and K, cross-fades between two
// shapes. Every frame in which the flying astronaut touches it is a hit frame.
//
// Creation (course builder, ice cave, tutorial): create it at the centre of its art, then in the
// same frame set origin_x, origin_y (the top-left corner of the art), block_char, the art
// (sprite_index), image_angle and image_index. The block reads block_char and origin_y one frame
// later, at its first alarm.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

struct radiation_block : rt::Object<radiation_block> {
  // Set by the creator.
  double origin_x = 0, origin_y = 0;
  std::string block_char = "-";

  // Own fields.
  double rad_origin_x = 0;
  double rad_origin_pos = 0;
  double visibility_border = 0;
  double rad_alpha = 0.8;
  double rad_alpha_min = 0.7, rad_alpha_max = 0.9;
  double rad_alpha_quot = 0.01;
  int alpha_up = 0;
  int rad_alpha_on = 1;
  int rad_alpha_rotation = 0;
  int rad_alpha_rotation_max = 1;
  int transform_exist = 0;
  int transform_on = 0;
  double transform_alpha = 0;
  double transform_alpha_quot = 0.02;
  int transform_grow = 1;
  int transform_sprite = -1, transform_sprite_0 = -1, transform_sprite_1 = -1;
  double transform_sprite_x[2] = {0, 0};
  double transform_sprite_y[2] = {0, 0};
  double pulse_max = 15;
  double pulse_quot = 0.0005, pulse_quot_base = 0.0005;
  double pulse_quot_leap = 0.002;
  int pulse_direction_x = 0, pulse_direction_y = 1;
  double pulse_quot_xcount = 0, pulse_quot_ycount = 0;
  double pulse_xscale_top = 0, pulse_yscale_top = 0, pulse_xscale_bot = 0, pulse_yscale_bot = 0;

  // Progress flags of the step.
  int first_step_done = 0;
  int pulse_started = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// Creates a level block the way every creator does: at (x, y) (the centre of its art), then
// its anchor, letter, art, angle and frame in the same frame.
radiation_block* radiation_block_create(double x, double y, double origin_x, double origin_y,
                                        char letter, int sprite, double angle, double frame);

}  // namespace game

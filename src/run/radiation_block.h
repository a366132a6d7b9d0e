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

#define RADIATION_BLOCK_FIELDS(F)            \
  /* Set by the creator. */                  \
  F(double, origin_x, , 0)                   \
  F(double, origin_y, , 0)                   \
  F(std::string, block_char, , "-")          \
  /* Own fields. */                          \
  F(double, rad_origin_x, , 0)               \
  F(double, rad_origin_pos, , 0)             \
  F(double, visibility_border, , 0)          \
  F(double, rad_alpha, , 0.8)                \
  F(double, rad_alpha_min, , 0.7)            \
  F(double, rad_alpha_max, , 0.9)            \
  F(double, rad_alpha_quot, , 0.01)          \
  F(int, alpha_up, , 0)                      \
  F(int, rad_alpha_on, , 1)                  \
  F(int, rad_alpha_rotation, , 0)            \
  F(int, rad_alpha_rotation_max, , 1)        \
  F(int, transform_exist, , 0)               \
  F(int, transform_on, , 0)                  \
  F(double, transform_alpha, , 0)            \
  F(double, transform_alpha_quot, , 0.02)    \
  F(int, transform_grow, , 1)                \
  F(int, transform_sprite, , -1)             \
  F(int, transform_sprite_0, , -1)           \
  F(int, transform_sprite_1, , -1)           \
  F(double, transform_sprite_x, [2], {0, 0}) \
  F(double, transform_sprite_y, [2], {0, 0}) \
  F(double, pulse_max, , 15)                 \
  F(double, pulse_quot, , 0.0005)            \
  F(double, pulse_quot_base, , 0.0005)       \
  F(double, pulse_quot_leap, , 0.002)        \
  F(int, pulse_direction_x, , 0)             \
  F(int, pulse_direction_y, , 1)             \
  F(double, pulse_quot_xcount, , 0)          \
  F(double, pulse_quot_ycount, , 0)          \
  F(double, pulse_xscale_top, , 0)           \
  F(double, pulse_yscale_top, , 0)           \
  F(double, pulse_xscale_bot, , 0)           \
  F(double, pulse_yscale_bot, , 0)           \
  /* Progress flags of the step. */          \
  F(int, first_step_done, , 0)               \
  F(int, pulse_started, , 0)

// A radiation block's alarms.
enum RadiationBlockAlarm : int {
  radiation_alarm_shape = 0,  // its growing shape is chosen
  radiation_alarm_grow = 1,   // it starts to grow
};

struct radiation_block : rt::Object<radiation_block> {
  RT_FIELDS(RADIATION_BLOCK_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// Creates a level block the way every creator does: at (x, y) (the centre of its art), then
// its anchor, letter, art, angle and frame in the same frame.
radiation_block* radiation_block_create(double x, double y, double origin_x, double origin_y,
                                        char letter, int sprite, double angle, double frame);

}  // namespace game

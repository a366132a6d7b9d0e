// The lava lake of planet 1: a pit in the ground at the bottom of the screen, 637 px wide (a bank
// of 66 px on each side and five lava cells of 101 x 98 between them). The run controller drops
// one at the left edge of a new block room; it scrolls with the world and goes once it has
// passed the right edge of the screen.
//
// Low flight over the lava (the astronaut's origin inside the band from x + 66 to x + 571 and
// from y - 93 to y, all bounds strict) is a hit frame for the run's hit counter, as radiation is.
// While the lake is on screen and the run is in flight it erupts: 1 s of quake (the camera jitters
// by up to 2 px), then a bubble grows for 39 frames and bursts into three lava drops, which fly
// straight up and to both sides and hit the astronaut directly. The next quake comes 2 or 3 s
// after the last one ended. Sparks rise from the lava all the time. While the lake is still ahead
// of the screen it clears the planet's ground scenery out of its area.
//
// lava_block alarms: 0 the quake (every frame while it runs, then once more to reset the camera),
// 1 the eruption cycle, 2 the lava cells' animation, 3 the scenery clean-up, 4 the sparks.
#pragma once

#include "platform/rt.h"

namespace game {

constexpr double kLavaDepth = 10;        // in front of the floor strip and the scenery, behind blocks
constexpr double kLavaSparkDepth = 9;    // just in front of the lava
constexpr double kLavaBulletDepth = -5;  // in front of the astronaut

#define LAVA_BLOCK_FIELDS(F)                                                                \
  F(double, origin_x, , 0) /* x at creation */                                              \
  F(double, origin_pos, , 0) /* game_main.distance_traveled at creation */                  \
  F(double, floor_w, , 66) /* each bank */                                                  \
  F(double, lava_w, , 101)                                                                  \
  F(double, lava_h, , 98)                                                                   \
  F(int, lava_count, , 5)                                                                   \
  F(int, shake_active, , 0) /* 1 while a quake runs */                                      \
  F(int, lava_bubble, , 0) /* 1 while a bubble grows */                                     \
  F(double, lava_bubble_scale, , 0.25)                                                      \
  F(double, bubble_pos_x, , 106) /* the bubble's offset from x (106..531) */                \
  F(int, lava_animation_index, , 0) /* frame of the lava cells, 0..3 */                     \
  F(int, lava_backround_color, , 0) /* game_main.lava_backround_color, taken at creation */ \
  F(int, cleanup_done, , 0) /* 1 once the clean-up found the lake on screen */

struct lava_block : rt::Object<lava_block> {
  RT_FIELDS(LAVA_BLOCK_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;

  // Inside the window in which the eruption cycle runs (x > -159 and x < gui_w - 50)?
  bool on_screen_window() const;

 private:
  void burst();
  void quake_tick();
  void eruption_tick();
  void cleanup_tick();
};

// One lava drop: flies 10 px a frame along bullet_angle (90 is straight up) and keeps up with the
// world's scroll; it hits the astronaut directly (whatever the run's state) and goes above y -50.
#define LAVA_BULLET_FIELDS(F)                                                  \
  F(double, bullet_angle, , 90)                                                \
  F(double, bullet_speed, , 10)                                                \
  F(double, prev_pos, , 0) /* game_main.distance_traveled in the last frame */

struct lava_bullet : rt::Object<lava_bullet> {
  RT_FIELDS(LAVA_BULLET_FIELDS)

  void on_create() override;
  void on_step() override;
};

// One spark: rises 7 px a frame, keeps its place in the scrolling world, turns from amber to red
// from its 5th frame and fades from its 15th. Drawn as a 5 px square.
#define LAVA_SPEC_FIELDS(F)                                                               \
  F(double, spec_alpha, , 1)                                                              \
  F(double, spec_color_perc, , 0)                                                         \
  F(int, spec_color_shift, , 0) /* 1 from the 5th frame: the colour blends towards red */ \
  F(int, spec_fade, , 0) /* 1 from the 15th frame: the spark fades */                     \
  F(double, origin_x, , 0)                                                                \
  F(double, origin_pos, , 0)                                                              \
  F(int, spec_color, , 0)

struct lava_spec : rt::Object<lava_spec> {
  RT_FIELDS(LAVA_SPEC_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

}  // namespace game

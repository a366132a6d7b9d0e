// Scenery and weather of the planets. None of it touches the astronaut or changes the run; it
// only moves with the world and draws.
//   planet 1  props on and below the floor line (`enviro_item`: grass, rocks, a tree) and one far
//             item in the sky, placed by the run controller through enviro_item_create
//   planet 2  rain (`rain`): streaks that splash on the floor collider `rain_floor` and on the
//             course's level blocks
//   planet 3  snow (`snow_emitter` and its `snow_flake`s) in three depth layers
#pragma once

#include <vector>

#include "platform/rt.h"

namespace game {

// The scenery's own depth: in front of the floor strip (20) and behind the astronaut's shadow
// (10), the level blocks (5) and the astronaut (0). Props below the floor line take the front
// depth of their type instead (enviro_item_front_depth).
constexpr double kSceneryDepth = 15;
// The rain streaks draw in front of the course, behind the HUD.
constexpr double kRainDepth = -110;

// ---- planet 1 ---------------------------------------------------------------------------------

// item_type: 1 tree, 2 big rock, 3 and 4 small rocks, 5 and 6 grass, 7 the far item.
#define ENVIRO_ITEM_FIELDS(F)                                                             \
  F(double, item_type, , 0) /* set by the creator right after creation */                 \
  F(double, item_sprite, [8], {}) /* [1..7]: sprites 219, 222, 223, 224, 225, 226, 221 */ \
  F(double, origin_x, , 0)                                                                \
  F(double, origin_y, , 0)                                                                \
  F(double, origin_distance_traveled, , 0)

struct enviro_item : rt::Object<enviro_item> {
  RT_FIELDS(ENVIRO_ITEM_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
};

// Creates a prop at (x, y) of the given type (through the spawn seam, so the run's record shows
// it). A prop lower than floor_pos + 7 draws in front of the world at its type's front depth.
rt::Instance* enviro_item_create(double item_type, double x, double y);
// The front depth of a type: 2 -> -122, 3 and 4 -> -117, 5 and 6 -> -116, 7 -> -123; the tree
// (never placed that low) keeps the scenery's own depth.
double enviro_item_front_depth(int item_type);

// ---- planet 2 ---------------------------------------------------------------------------------

// The floor collider of the rain: a strip along the floor line, wider than the rain's reach
// (drops seeded up to rain_range either side of the rain and carried 15 px right a frame).
#define RAIN_FLOOR_FIELDS(F)                                                   \
  F(double, strip_left, , -700) /* room x */                                   \
  F(double, strip_right, , 1800)                                               \
  F(double, strip_height, , 80) /* from its y down (past the room's bottom) */

struct rain_floor : rt::Object<rain_floor> {
  RT_FIELDS(RAIN_FLOOR_FIELDS)

  void on_create() override;
};

// The collision class of the rain: the floor collider and the level blocks, gathered once for a
// frame's drops and tested precisely (the strip's rectangle, the blocks' solid pixels).
class rain_parent_collision {
 public:
  rain_parent_collision();
  bool at(double x, double y) const;

 private:
  struct Box {
    double l, t, r, b;
    const rt::Instance* block;  // nullptr: a floor strip (its box is its shape)
  };
  std::vector<Box> boxes_;
};

#define RAIN_FIELDS(F)                                                                            \
  F(int, rain_drops, , 0) /* live drops */                                                        \
  F(double, rain_range, , 680) /* room width / 2 + 200 */                                         \
  F(double, rain_direction, , 300) /* degrees, counterclockwise from +x: down and to the right */ \
  F(double, rain_speed, , 30)                                                                     \
  F(double, rain_size, , 2)                                                                       \
  F(double, rain_length, , 3)                                                                     \
  F(int, water_col, , rt::make_color_rgb(151, 167, 197))                                          \
  F(int, rain_collision_accurate_skip, , 8) /* samples every 8 + 1 px along the step */           \
  F(int, rain_started, , 0)                                                                       \
  F(int, rain_timer_started, , 0)                                                                 \
  F(double, rain_delay, , 0) /* the start delay drawn at the run's start, whole seconds */

// The rain's alarms.
enum RainAlarm : int {
  rain_alarm_start = 0,  // it starts
  rain_alarm_more = 1,   // one drop more, a second apart, up to 100
};

struct rain : rt::Object<rain> {
  std::vector<double> drops;    // rain[2k], rain[2k + 1]: drop k's x and y
  RAIN_FIELDS(RT_MEMBER)

  struct Splash {
    double x, y, hs, vs, scale;
    int life, age;
  };
  std::vector<Splash> splashes;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  // The drops fall at the end of the step, once everything they may hit has moved this frame.
  void on_end_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;

  // The step of a drop (+15, +25.98 for the defaults).
  double step_x() const;
  double step_y() const;
  // Seeds drop k anew: x within rain_range of the rain's x, y up to 50 px above its y.
  void seed_drop(int k);

 private:
  void fall();        // tests, splashes and moves every drop
  void draw_drops();  // one textured triangle list
  void splash(double px, double py);
};

// Sets the number of drops (ignored below 1 or above 5000): new drops are seeded, surplus drops
// dropped.
void rain_set_drop_count(rain& r, int count);

// ---- planet 3 ---------------------------------------------------------------------------------

// The three layers of snow: px a frame, depth (the fastest layer draws in front), and the
// intervals in frames between two pairs of new flakes.
constexpr double kFlakeSpeed[3] = {1, 2, 3};
constexpr double kFlakeDepth[3] = {-100, -114, -150};
constexpr double kFlakeDensityLevel[3] = {10, 5, 2};

#define SNOW_EMITTER_FIELDS(F)                                                  \
  F(double, flake_speed, [3], {kFlakeSpeed[0], kFlakeSpeed[1], kFlakeSpeed[2]}) \
  F(double, flake_depth, [3], {kFlakeDepth[0], kFlakeDepth[1], kFlakeDepth[2]}) \
  F(double, flake_density_level, [3],                                           \
  {kFlakeDensityLevel[0], kFlakeDensityLevel[1], kFlakeDensityLevel[2]})        \
  F(double, flake_density, , 10) /* one of the levels, drawn at creation */

// The snow's alarm: two flakes more.
constexpr int snow_alarm_flakes = 0;

struct snow_emitter : rt::Object<snow_emitter> {
  RT_FIELDS(SNOW_EMITTER_FIELDS)

  void on_create() override;
  void on_alarm(int n) override;

 private:
  void add_flake(double x, double y);
};

#define SNOW_FLAKE_FIELDS(F)          \
  F(double, flake_speed, , 1)         \
  F(double, origin_x, , 0)            \
  F(double, origin_world_center, , 0)

struct snow_flake : rt::Object<snow_flake> {
  RT_FIELDS(SNOW_FLAKE_FIELDS)

  void on_create() override;
  void on_step() override;
};

}  // namespace game

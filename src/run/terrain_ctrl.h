// The floor strip along the bottom of the planet room. The terrain controller lays the tiles
// once at room start (right to left, one every floor_width px); each tile scrolls with the
// world, and a tile that has passed the right edge lays a new one at the left end of the strip
// and removes itself, so the strip never shows a gap and keeps its tile count.
#pragma once

#include "platform/rt.h"

namespace game {

struct floor_block;

#define TERRAIN_CTRL_FIELDS(F)                                                                    \
  F(double, floor_terrain_y, , 453)                                                               \
  F(double, floor_width, , 0) /* width of spr_floor - 10: neighbours overlap by 10 px */          \
  F(double, floor_x, , 0) /* where the next tile goes */                                          \
  F(rt::Handle<floor_block>, floor_last_inst, , {}) /* the tile laid last: always the leftmost */

struct terrain_ctrl : rt::Object<terrain_ctrl> {
  RT_FIELDS(TERRAIN_CTRL_FIELDS)

  void on_create() override;
};

#define FLOOR_BLOCK_FIELDS(F)              \
  F(double, origin_x, , 0)                 \
  F(double, origin_y, , 0)                 \
  F(double, origin_distance_traveled, , 0) \
  F(int, floor_color, , rt::c_white)

struct floor_block : rt::Object<floor_block> {
  RT_FIELDS(FLOOR_BLOCK_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The floor art of a planet (spr_floor_planet_1..3).
int floor_sprite_for_planet(int planet);

}  // namespace game

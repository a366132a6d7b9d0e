/*
 * Lays a row of floor tiles and moves it with the distance the run has travelled. The controller
 * places the first row and records the tile laid last; from then on each tile works out its own
 * place from the distance covered since its creation, and one that leaves on the right lays its
 * successor beyond the recorded tile.
 */
#include "run/terrain_ctrl.h"

#include "frame/globals.h"
#include "run/game_main.h"

namespace game {

RT_REGISTER_OBJECT(terrain_ctrl);
RT_REGISTER_OBJECT(floor_block);

// Planets outside 1..3 fall back to the art of planet 1, so the -1 at index 0 only pads the table.
int floor_sprite_for_planet(int planet) {
  static const int ids[4] = {-1, rt::sprite_id("spr_floor_planet_1"),
                             rt::sprite_id("spr_floor_planet_2"),
                             rt::sprite_id("spr_floor_planet_3")};
  return planet >= 1 && planet <= 3 ? ids[planet] : ids[1];
}

namespace {

double scroll_now() {
  game_main* gm = run_controller();
  return gm ? gm->distance_traveled : 0;
}

double gui_width() {
  game_main* gm = run_controller();
  return gm ? gm->gui_w : rt::display_get_gui_width();
}

}  // namespace

// Room start: the strip from gui_w + 100 leftward past -floor_width - 100.
void terrain_ctrl::on_create() {
  static const int spr_floor = rt::sprite_id("spr_floor");
  visible = false;
  floor_x = gui_width() + 100;
  floor_width = (spr_floor >= 0 ? rt::sprite_get_width(spr_floor) : 0) - 10;
  // A missing sprite gives 0 - 10 = -10; the loop below would then step rightward and never end.
  if (floor_width <= 0) return;  // without the art there is no strip to lay
  while (floor_x > -floor_width - 100) {
    floor_last_inst = rt::instance_create<floor_block>(floor_x, floor_terrain_y);
    floor_x -= floor_width;
  }
}


void floor_block::on_create() {
  depth = 20;  // behind the course, the shadow and the astronaut
  origin_x = x;
  origin_y = y;
  origin_distance_traveled = scroll_now();
  sprite_index = floor_sprite_for_planet(static_cast<int>(global.game_planet));
  image_index = 0;
  image_speed = 0;
  floor_color = rt::c_white;
}

void floor_block::on_step() {
  const double dt = scroll_now();
  x = origin_x + (dt - origin_distance_traveled);
  if (x <= gui_width() + 100) return;
  terrain_ctrl* tc = rt::find<terrain_ctrl>();
  if (tc) {
    // The recorded tile may not have stepped yet in this frame, so its place is worked out from
    // its origin; its stored x could lag behind the scroll.
    double left_x = x;  // the leftmost tile, where it stands now
    if (floor_block* last = tc->floor_last_inst.get())
      left_x = last->origin_x + (dt - last->origin_distance_traveled);
    auto* fresh = rt::instance_create<floor_block>(left_x - tc->floor_width, tc->floor_terrain_y);
    tc->floor_last_inst = fresh;
  }
  rt::instance_destroy(this);
}

void floor_block::on_draw() {
  if (sprite_index < 0) return;
  rt::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, floor_color, 1);
}


}  // namespace game

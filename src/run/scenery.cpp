/*
 * Moves and draws the props, rain and snow, reading the run controller through small helpers that
 * fall back to fixed values when there is none. Scrolling props and flakes remember where they
 * were created and derive x from how far the world has moved since, instead of adding up steps.
 * Rain works as a chain: on_step draws the start delay once the run is on, the alarms start the
 * rain and add drops, on_end_step lets them fall against freshly gathered collision boxes, and
 * on_draw shows streaks and splashes.
 */
#include "run/scenery.h"

#include <algorithm>
#include <cmath>

#include "frame/asset_numbers.h"
#include "frame/spawn_seam.h"
#include "run/game_main.h"
#include "run/radiation_block.h"

namespace game {

RT_REGISTER_OBJECT(enviro_item);
RT_REGISTER_OBJECT(rain_floor);
RT_REGISTER_OBJECT(rain);
RT_REGISTER_OBJECT(snow_emitter);
RT_REGISTER_OBJECT(snow_flake);

namespace {

// A value of the run controller, or the given default when there is none.
template <class T, class C>
T run_value(T C::*field, T def) {
  const game_main* gm = run_controller();
  return gm ? gm->*field : def;
}

double scroll_now() { return run_value(&game_main::distance_traveled, 0.0); }
double world_center_now() { return run_value(&game_main::world_center, 0.0); }
int status_now() { return run_value(&game_main::status_gameplay, 0); }
double gui_w() { return run_value(&game_main::gui_w, 960.0); }
double gui_h() { return run_value(&game_main::gui_h, 540.0); }
double floor_line() { return run_value(&game_main::floor_pos, 486.0); }

}  // namespace

// ---- planet 1: props ----------------------------------------------------------------------------

double enviro_item_front_depth(int item_type) {
  switch (item_type) {
    case 2: return -122;
    case 3:
    case 4: return -117;
    case 5:
    case 6: return -116;
    case 7: return -123;
    default: return kSceneryDepth;
  }
}

rt::Instance* enviro_item_create(double item_type, double x, double y) {
  rt::Instance* item = spawn_seam::spawn("enviro_item", x, y, {{"item_type", item_type}});
  // This overrides the depth set in on_create. With the default floor of 486 the limit is 493: a
  // big rock at y 515 gets -122, one at 490 keeps 15.
  if (item && y > floor_line() + 7) item->depth = enviro_item_front_depth(static_cast<int>(item_type));
  return item;
}

void enviro_item::on_create() {
  static const double sprites[8] = {0, 219, 222, 223, 224, 225, 226, 221};
  for (int i = 1; i <= 7; ++i) item_sprite[i] = rt::sprite_number(static_cast<int>(sprites[i]));
  depth = kSceneryDepth;
  sprite_index = -1;  // no picture before the first frame
  image_speed = 0;
  origin_x = x;
  origin_y = y;
  origin_distance_traveled = scroll_now();
}

void enviro_item::on_step() {
  const int type = static_cast<int>(item_type);
  // The type is still 0 in on_create, so the sprite is chosen in the first step. A type outside 1
  // to 7 stays without a picture.
  if (sprite_index < 0 && type >= 1 && type <= 7) sprite_index = static_cast<int>(item_sprite[type]);
  const double moved = scroll_now() - origin_distance_traveled;
  if (type == 7) {
    y = rt::view().y + origin_y;  // the far item keeps its place on the screen
  } else if (type == 2) {
    // The big rock moves half as fast again as the world: 101 px of scroll take it floor(151.5) =
    // 151 px.
    x = origin_x + std::floor(1.5 * moved);  // the big rock: a nearer layer
  } else {
    x = origin_x + moved;
  }
  if (x > gui_w() + 300) rt::instance_destroy(this);
}

void enviro_item::on_destroy() {
  game_main* gm = run_controller();
  if (!gm) return;
  if (item_type == 2) gm->enviro_rock_active = 0;
  if (item_type == 1) gm->enviro_tree_active = 0;
}


// ---- planet 2: rain -----------------------------------------------------------------------------

void rain_floor::on_create() {
  visible = false;
  strip_left = -700;
  strip_right = rt::room_width() + 800;
}


// The boxes are copies and the blocks are held by pointer, so build a new one each frame: a kept
// one would miss moved blocks and could point at destroyed ones.
rain_parent_collision::rain_parent_collision() {
  for (const rain_floor* f : rt::all<rain_floor>())
    boxes_.push_back({f->strip_left, f->y, f->strip_right, f->y + f->strip_height, nullptr});
  for (const radiation_block* b : rt::all<radiation_block>())
    boxes_.push_back({b->bbox_left(), b->bbox_top(), b->bbox_right(), b->bbox_bottom(), b});
}

bool rain_parent_collision::at(double px, double py) const {
  for (const Box& b : boxes_) {
    if (px < b.l || px > b.r || py < b.t || py > b.b) continue;
    if (!b.block || rt::instance_point_in_mask(*b.block, px, py, true)) return true;
  }
  return false;
}

void rain_set_drop_count(rain& r, int count) {
  if (count < 1 || count > 5000) return;
  // drops must hold two values per drop. Going from 1 to 2 resizes it to 4 values and seeds only
  // drop 1, at indices 2 and 3. Going down, the resize cuts the tail and the loop does not run.
  const int before = r.rain_drops;
  r.rain_drops = count;
  r.drops.resize(static_cast<size_t>(2 * count));
  for (int k = before; k < count; ++k) r.seed_drop(k);
}

double rain::step_x() const { return rt::lengthdir_x(rain_speed, rain_direction); }
double rain::step_y() const { return rt::lengthdir_y(rain_speed, rain_direction); }

void rain::seed_drop(int k) {
  drops[static_cast<size_t>(2 * k)] = x + rt::random_range(-rain_range, rain_range);
  drops[static_cast<size_t>(2 * k + 1)] = y - rt::random(50);
}

void rain::on_create() {
  depth = kRainDepth;
  rain_drops = 0;
  drops.clear();
  rain_range = rt::room_width() / 2.0 + 200;
  rain_direction = 300;
  rain_speed = 30;
  rain_size = 2;
  rain_length = 3;
  water_col = rt::make_color_rgb(151, 167, 197);
  rain_collision_accurate_skip = 8;
  rain_started = 0;
  rain_timer_started = 0;
  rt::instance_create<rain_floor>(0, floor_line() + 5);
}

void rain::on_step() {
  // Waiting for the run: the start delay is drawn in its first frame.
  if (rain_timer_started == 0 && status_now() == 2) {
    rain_timer_started = 1;
    rain_delay = rt::irandom(30);
    rain_set_drop_count(*this, 1);
    // With no delay the handlers are called directly, start before more, because the second adds
    // nothing until rain_started is 1. The delayed path sets both alarms to the same frame, so it
    // relies on alarm 0 being handled first; otherwise the rain would stay at one drop.
    if (rain_delay == 0) {
      on_alarm(rain_alarm_start);
      on_alarm(rain_alarm_more);
    } else {
      alarm[rain_alarm_start] = static_cast<int>(rain_delay) * rt::kRoomSpeed;
      alarm[rain_alarm_more] = alarm[rain_alarm_start];
    }
  }
  // The splashes age.
  size_t keep = 0;
  for (Splash& s : splashes) {
    s.x += s.hs;
    s.vs += 0.2;
    s.y += s.vs;
    if (++s.age < s.life) splashes[keep++] = s;
  }
  splashes.resize(keep);
}

void rain::on_alarm(int n) {
  if (n == rain_alarm_start) {
    rain_started = 1;
  } else if (n == rain_alarm_more && rain_started == 1 && rain_drops < 100) {
    // The first call makes 2 drops at once and each later one adds a drop a second, so 100 is
    // reached 98 seconds after the start. The alarm after that is not renewed.
    rain_set_drop_count(*this, rain_drops + 1);
    alarm[rain_alarm_more] = rt::kRoomSpeed;
  }
}

void rain::splash(double px, double py) {
  const int count = 1 + rt::irandom(2);
  for (int i = 0; i < count; ++i) {
    const double dir = rt::random_range(20, 160), sp = rt::random_range(4, 12);
    splashes.push_back({px, py, rt::lengthdir_x(sp, dir), rt::lengthdir_y(sp, dir),
                        rt::random_range(0.02, 0.06), rt::irandom_range(2, 6), 0});
  }
}

void rain::fall() {
  const double sx = step_x(), sy = step_y();
  // The gap is 9 px, so with the defaults a drop is tested at 0, 9 and 18 px of its 30 px step,
  // each sample (4.5, 7.79) from the last.
  const double gap = rain_collision_accurate_skip + 1;
  const double ux = rt::lengthdir_x(gap, rain_direction), uy = rt::lengthdir_y(gap, rain_direction);
  const double bottom = rt::room_height();
  const rain_parent_collision colliders;
  for (int k = 0; k < rain_drops; ++k) {
    double& dx = drops[static_cast<size_t>(2 * k)];
    double& dy = drops[static_cast<size_t>(2 * k + 1)];
    if (dy > bottom) {  // left the room: placed again without a splash, no move this frame
      seed_drop(k);
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      const double px = dx + ux * i, py = dy + uy * i;
      if (colliders.at(px, py)) {
        splash(px, py);
        // dx and dy refer into drops, so they now hold the new place, and without the break the
        // next sample would test from there. The move below still applies: a drop that splashed
        // takes its first step in the same frame.
        seed_drop(k);
        break;
      }
    }
    dx += sx;
    dy += sy;
  }
}

void rain::draw_drops() {
  static const int texture = rt::sprite_number(spr_rain_streak);
  if (rain_drops <= 0) return;
  // Base corners 2 x rain_size apart, 5 x rain_size below the drop; the tip rain_length x
  // rain_size steps back along the path.
  const double half = rain_size, below = 5 * rain_size;
  // With the defaults back is 6, so the tip lies 90 px left of the drop and about 156 px above it.
  const double back = rain_length * rain_size;
  const double tx = step_x() * back, ty = step_y() * back;
  std::vector<rt::TexVertex> tris;
  tris.reserve(static_cast<size_t>(3 * rain_drops));
  for (int k = 0; k < rain_drops; ++k) {
    const double dx = drops[static_cast<size_t>(2 * k)], dy = drops[static_cast<size_t>(2 * k + 1)];
    tris.push_back({dx - half, dy + below, 0, 1});
    tris.push_back({dx + half, dy + below, 1, 1});
    tris.push_back({dx - tx, dy - ty, 0.5, 0});
  }
  const int colour = rt::draw_get_color();
  rt::draw_set_color(water_col);
  rt::draw_triangles_textured(texture, 0, tris.data(), static_cast<int>(tris.size()));
  rt::draw_set_color(colour);
}

// Hiding the rain freezes its drops, while the splashes go on ageing in on_step.
void rain::on_end_step() {
  // As the drawn rain does: only while it is drawn at all.
  if (rain_started == 1 && visible) fall();
}

void rain::on_draw() {
  if (rain_started == 1) draw_drops();
  const int colour = rt::draw_get_color();
  const double alpha = rt::draw_get_alpha();
  for (const Splash& s : splashes) {
    // t runs from 0 to 1 over the splash's life: with a life of 5 the ages 0 to 4 give 0, 0.25,
    // 0.5, 0.75 and 1, so it has faded out fully by its last frame. The check avoids a division by
    // 0 for a life of 1.
    const double t = s.life > 1 ? static_cast<double>(s.age) / (s.life - 1) : 1;
    rt::draw_set_color(rt::merge_color(water_col, rt::c_white, t));
    rt::draw_set_alpha(1 - t);
    rt::draw_circle(s.x, s.y, std::max(0.75, 32 * s.scale), false);
  }
  rt::draw_set_color(colour);
  rt::draw_set_alpha(alpha);
}

void rain::reflect(rt::Fields& f) {
  RAIN_FIELDS(RT_REFLECT)
  if (!drops.empty()) f.nums("rain", drops.data(), static_cast<int>(drops.size()));
  int splash_count = static_cast<int>(splashes.size());
  f.field("splash_count", splash_count);
}

// ---- planet 3: snow -----------------------------------------------------------------------------

void snow_emitter::add_flake(double fx, double fy) { rt::instance_create<snow_flake>(fx, fy); }

void snow_emitter::on_create() {
  visible = false;
  flake_density = flake_density_level[rt::irandom(2)];
  // The screen starts filled, with 110, 60 or 30 flakes for a flake_density of 10, 5 or 2. The
  // value is also the interval between pairs, so a smaller one means fewer flakes at first but
  // more later.
  const int start = static_cast<int>(10 * (flake_density + 1));
  for (int i = 0; i < start; ++i) add_flake(rt::random(gui_w()), rt::random(gui_h()));
  alarm[snow_alarm_flakes] = static_cast<int>(flake_density);
}

void snow_emitter::on_alarm(int n) {
  if (n != snow_alarm_flakes) return;
  add_flake(rt::random(gui_w()), -50);
  add_flake(-rt::random(gui_w()), -50);  // left of the screen: the scroll brings it in
  alarm[snow_alarm_flakes] = static_cast<int>(flake_density);
}


void snow_flake::on_create() {
  static const int spr = rt::sprite_id("spr_snow_flake");
  const snow_emitter* e = rt::find<snow_emitter>();
  const int layer = rt::irandom(2);
  sprite_index = spr;
  image_index = layer;
  image_speed = 0;
  flake_speed = e ? e->flake_speed[layer] : kFlakeSpeed[layer];
  depth = e ? e->flake_depth[layer] : kFlakeDepth[layer];
  origin_x = x;
  origin_world_center = world_center_now();
}

void snow_flake::on_step() {
  const game_main* gm = run_controller();  // looked up once: there are many flakes
  y += flake_speed;
  x = origin_x + ((gm ? gm->world_center : 0.0) - origin_world_center);
  // The left edge is not checked, because one flake of each new pair starts beyond it, up to a
  // screen width out, and must live until the world brings it in.
  if (y > (gm ? gm->gui_h : 540.0) + 10 || x > (gm ? gm->gui_w : 960.0) + 10 ||
      (gm ? gm->status_gameplay : 0) == 5)
    rt::instance_destroy(this);
}


// Scenarios: "call enviro_item_create 2 300 515" places a prop; "call rain_set_drop_count 40".
RT_REGISTER_SCRIPT("enviro_item_create", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  // The result is the new item's id as text, or an empty string when arguments are missing or
  // nothing was created.
  if (a.size() < 3) return std::string();
  rt::Instance* item = enviro_item_create(a[0].number, a[1].number, a[2].number);
  return item ? std::to_string(item->id()) : std::string();
});
RT_REGISTER_SCRIPT("rain_set_drop_count", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  if (rain* r = rt::find<rain>(); r && !a.empty()) rain_set_drop_count(*r, static_cast<int>(a[0].number));
  return std::string();
});

}  // namespace game

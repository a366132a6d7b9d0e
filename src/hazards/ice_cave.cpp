#include "hazards/ice_cave.h"

#include <algorithm>
#include <cmath>

#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/widgets.h"
#include "hazards/collision_multiple.h"
#include "run/astronaut.h"
#include "run/course.h"
#include "run/game_main.h"
#include "run/junk.h"
#include "run/radiation_block.h"

namespace game {

RT_REGISTER_OBJECT(ice_cave);
RT_REGISTER_OBJECT(ice_cave_bg);
RT_REGISTER_OBJECT(ice_cave_pick);
RT_REGISTER_OBJECT(ice_cave_pick_shard);

namespace {

// Drawing order, back to front: the backdrop behind the floor strip and the blocks; the icicles
// just behind the cave's body, so that their roots tuck under the ceiling; the shards in front
// of the astronaut.
constexpr double kBackdropDepth = 25;
constexpr double kIcicleDepth = 4.5;
constexpr double kCaveDepth = 4;
constexpr double kShardDepth = -5;

constexpr int kVolleyDelay = rt::kRoomSpeed;       // 1 s
constexpr int kWatchdogDelay = 10 * rt::kRoomSpeed;
constexpr int kReentryDelay = 2 * rt::kRoomSpeed;
constexpr double kIcicleHangY = 11;
constexpr double kJunkClearY = 165;
constexpr double kArtMarginX = 40, kArtMarginY = 40.5;  // a block's art reaches this far past its cells

double scroll_now() {
  const game_main* gm = run_controller();
  return gm ? gm->distance_traveled : 0;
}

int spr(const char* name) { return rt::sprite_id(name); }

// The two layouts of the cave's own blocks: letter and table point from the cave's corner.
struct CaveBlock {
  char letter;
  double bx, by;
};
constexpr CaveBlock kLayouts[2][3] = {
    {{'J', 140, 262}, {'U', 312, 262}, {'X', 470, 366}},
    {{'U', 130, 320}, {'X', 296, 404}, {'J', 476, 260}},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cave.


void ice_cave::on_create() {
  game_main* gm = run_controller();
  if (gm) gui_w = gm->gui_w, gui_h = gm->gui_h;
  depth = kCaveDepth;
  sprite_index = spr("spr_ice_cave");
  image_speed = 0;
  y = 0;
  build_origin_x = x;
  build_origin_pos = scroll_now();
  ice_picks_dropping = 0;
  alarm[cave_alarm_place] = 15;

  ice_pick_list_base.clear();
  for (int i = 1; i <= kIcicles; ++i) ice_pick_list_base.push_back(i);
  ice_pick_list = ice_pick_list_base;

  if (auto* bg = rt::instance_create_depth<ice_cave_bg>(x, 0, kBackdropDepth)) {
    bg->parent_cave = this;
    cave_bg_inst = bg;
  }
  for (int i = 1; i <= kIcicles; ++i) {
    const double pos = 64 + 43 * (i - 1);
    auto* p = rt::instance_create_depth<ice_cave_pick>(x + pos, kIcicleHangY, kIcicleDepth);
    if (!p) continue;
    p->parent_cave = this;
    p->cave_pos_x = pos;
    p->image_index = rt::irandom(1);
    ice_pick_inst[i] = p;
  }
}

void ice_cave::on_destroy() {
  for (int i = 1; i <= kIcicles; ++i) rt::instance_destroy(ice_pick_inst[i].get());
  rt::instance_destroy(cave_bg_inst.get());
  ice_pick_list.clear();
  ice_pick_list_base.clear();
}

void ice_cave::on_step() {
  game_main* gm = run_controller();
  if (!gm) return;
  x = build_origin_x + (gm->distance_traveled - build_origin_pos);
  if (x >= gui_w + 100) {
    rt::instance_destroy(this);  // takes its icicles and backdrop; shards in flight live on
    return;
  }
  if (ice_picks_dropping == 0) {
    ice_picks_dropping = 3;
    alarm[cave_alarm_volley] = kVolleyDelay;
  }
  // The body hurts only while the run is on and he is alive, as the icicles and the lava do.
  astronaut* a = rt::find<astronaut>();
  if (a && gm->status_gameplay == status_running && a->astro_alive == 1 &&
      rt::instances_touch(*this, *a, true)) {
    a->vert_speed = 0;
    a->horz_speed = 0;
    astronaut_direct_hit();
  }
}

void ice_cave::on_alarm(int n) {
  if (n == cave_alarm_place) clear_and_place();
  if (n == cave_alarm_volley) volley();
  if (n == cave_alarm_watchdog) watchdog();
}

void ice_cave::clear_and_place() {
  const double x2 = x + kIceCaveW, y2 = kIceCaveH;
  for (radiation_block* b : collision_rectangle_multiple<radiation_block>(x, 0, x2, y2, false, this))
    rt::instance_destroy(b);
  for (junk* j : collision_rectangle_multiple<junk>(x, 0, x2, y2, false, this))
    if (j->y < kJunkClearY) rt::instance_destroy(j);

  cave_layout = rt::irandom_range(1, 2);
  for (const CaveBlock& cb : kLayouts[cave_layout - 1]) {
    // The cell's centre, its top-left corner half a cell up and left, and the art's anchor half a
    // cell further out, where the course hangs every block's art (the glow margin round its cells).
    const double cx = x + cb.bx - 81, cy = cb.by - 84;
    const double ax = cx - 40 - kArtMarginX, ay = cy - 40.5 - kArtMarginY;
    const int s = rt::sprite_id(block_sprite_name(cb.letter));
    const double w = s >= 0 ? rt::sprite_get_width(s) : 0;
    const double h = s >= 0 ? rt::sprite_get_height(s) : 0;
    radiation_block_create(ax + w / 2, ay + h / 2, ax, ay, cb.letter, s, 0, 0);
  }
}

void ice_cave::volley() {
  const game_main* gm = run_controller();
  if (!gm || gm->status_gameplay != status_running) {
    // Not in flight (inside a habitat): the volley waits and comes again once flight resumes.
    alarm[cave_alarm_volley] = kVolleyDelay;
    return;
  }
  for (int k = 0; k < 3; ++k) {
    if (ice_pick_list.empty()) break;
    const int at = rt::irandom(static_cast<int>(ice_pick_list.size()) - 1);
    const int n = ice_pick_list[at];
    ice_pick_list.erase(ice_pick_list.begin() + at);
    ice_cave_pick* p = ice_pick_inst[n].get();
    if (p && p->ice_pick_active == 1)
      p->start_volley();
    else
      ice_picks_dropping -= 1;
  }
  ice_pick_list = ice_pick_list_base;
  alarm[cave_alarm_watchdog] = kWatchdogDelay;
}

void ice_cave::watchdog() {
  if (ice_picks_dropping == 0) return;
  ice_picks_dropping = 0;
  // Every icicle slides back from where its re-entry stands; none counts down the volley again,
  // which would take the count below 0 and stop the volleys for good.
  for (int i = 1; i <= kIcicles; ++i) {
    ice_cave_pick* p = ice_pick_inst[i].get();
    if (!p) continue;
    p->selected_for_drop = 0;
    p->shake = 0;
    p->drop = 0;
    p->shake_x = 0;
    p->alarm[pick_alarm_fall] = -1;
    p->alarm[pick_alarm_reentry] = -1;
    p->reset_active = 1;
  }
}

// ---------------------------------------------------------------------------------------------
// The backdrop.


void ice_cave_bg::on_create() {
  bg_color = rt::make_color_rgb(17, 57, 78);
  if (const game_main* gm = run_controller()) gui_h = gm->gui_h;
}

void ice_cave_bg::on_step() {
  if (const ice_cave* c = parent_cave.get()) x = c->x;
}

void ice_cave_bg::on_draw() {
  static const int back = spr("spr_ice_cave_back");
  const int old = rt::draw_get_color();
  rt::draw_set_color(bg_color);
  rt::draw_rectangle(x + bg_rectangle_x_add, 0, x + bg_rectangle_x_add + bg_rectangle_w, gui_h,
                     false);
  rt::draw_set_color(old);
  if (back >= 0) {
    rt::draw_sprite_ext(back, 0, x + bg_left_pos, 0, -1, 1, 0, rt::c_white, 1);
    rt::draw_sprite_ext(back, 0, x + cave_w + bg_right_pos, 0, 1, 1, 0, rt::c_white, 1);
  }
}

// ---------------------------------------------------------------------------------------------
// An icicle.


void ice_cave_pick::on_create() {
  sprite_index = spr("spr_ice_cave_pick");
  image_speed = 0;
}

void ice_cave_pick::start_volley() {
  selected_for_drop = 1;
  shake = 1;
  alarm[pick_alarm_fall] = rt::irandom_range(15, 30);
}

void ice_cave_pick::shatter_at_here() {
  ice_pick_active = 0;
  shake = 0;
  drop = 0;
  shake_x = 0;
  alarm[pick_alarm_fall] = -1;
  drop_shards = 1;
  destroy_x = x;
  destroy_y = y;
  reset_buffer = reset_buffer_base;
  alarm[pick_alarm_reentry] = kReentryDelay;
}

void ice_cave_pick::on_alarm(int n) {
  if (n == pick_alarm_fall) {
    shake = 0;
    shake_x = 0;
    drop = 1;
    drop_timer = 0;
  }
  if (n == pick_alarm_reentry) reset_active = 1;
}

void ice_cave_pick::on_step() {
  ice_cave* cave = parent_cave.get();
  if (!cave) {
    rt::instance_destroy(this);
    return;
  }
  // 1. A due shatter: hidden, six shards, the shatter sound.
  if (drop_shards == 1 && visible) {
    ice_pick_active = 0;
    visible = false;
    drop_shards = 0;
    for (int i = 0; i < 6; ++i) {
      auto* s = rt::instance_create_depth<ice_cave_pick_shard>(
          destroy_x, destroy_y + rt::irandom_range(0, 40), kShardDepth);
      if (!s) continue;
      s->shard_index = i;
      s->horz_direction = i < 3 ? 0 : 1;
      s->speed_horz = rt::irandom_range(1, 2);
    }
    sound_play(rt::sound_number(snd_icicle_shatter), 1);
  }
  // 2-3. Position, with the shake's jitter.
  if (shake == 1) shake_x = rt::irandom_range(-3, 3);
  x = cave->x + cave_pos_x + shake_x;
  // 4. The fall: quadratic ease-in from the ceiling to the floor.
  if (drop == 1) {
    drop_timer += 1;
    y = tween_3(drop_timer, y_pos_base, cave->ice_pick_floor - y_pos_base, drop_duration);
    if (drop_timer >= drop_duration) {
      y = cave->ice_pick_floor;
      shatter_at_here();
    }
  }
  // Re-entry: from 100 px above, 4 px a frame, back in place on the 25th frame.
  if (reset_active == 1) {
    y = y_pos_base + reset_buffer;
    reset_buffer += 4;
    visible = true;
    if (reset_buffer >= 0) {
      y = y_pos_base;
      reset_buffer = 0;
      reset_active = 0;
      ice_pick_active = 1;
      drop_shards = 0;
      if (selected_for_drop == 1) {
        cave->ice_picks_dropping -= 1;
        selected_for_drop = 0;
      }
    }
  }
  // 5. Contact with the astronaut in flight.
  const game_main* gm = run_controller();
  astronaut* a = rt::find<astronaut>();
  if (gm && gm->status_gameplay == status_running && a && ice_pick_active == 1 &&
      bbox_distance(*this, *a) < 150 && rt::instances_touch(*this, *a, true)) {
    astronaut_direct_hit();
    shatter_at_here();
  }
}

// ---------------------------------------------------------------------------------------------
// A shard.


void ice_cave_pick_shard::on_create() {
  sprite_index = spr("spr_ice_cave_pick_shard");
  image_speed = 0;
  shard_origin_x = x;
  build_origin_pos = scroll_now();
  y_start = y;
}

void ice_cave_pick_shard::on_step() {
  shard_origin_x += horz_direction == 0 ? -speed_horz : speed_horz;
  image_angle += horz_direction == 0 ? rotation_speed : -rotation_speed;
  x = shard_origin_x + (scroll_now() - build_origin_pos);
  if (tween_phase == 0) {
    y = tween_2(tween_timer, y_start, vert_dist_up, tween_timer_limit);
    if (++tween_timer > tween_timer_limit) tween_phase = 1, tween_timer = 0;
    return;
  }
  y = tween_3(tween_timer, y_start + vert_dist_up, vert_dist_down, tween_timer_limit);
  shard_alpha = 1 - static_cast<double>(tween_timer) / tween_timer_limit;
  if (shard_alpha <= 0) {
    rt::instance_destroy(this);
    return;
  }
  ++tween_timer;
}

void ice_cave_pick_shard::on_draw() {
  if (sprite_index >= 0)
    rt::draw_sprite_ext(sprite_index, shard_index, x, y, 1, 1, image_angle, rt::c_white,
                        shard_alpha);
}

}  // namespace game
